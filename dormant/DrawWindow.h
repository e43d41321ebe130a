#pragma once

#include <QColor>
#include <QMainWindow>

class DrawControlDialog;
class OpenWindow;
class ScribbleArea;

// Annotation of the PC's own screen: a frameless, transparent window as large as the
// primary screen holding a drawing canvas (no receiver attached, so strokes stay on the
// PC and wipe themselves 2 s after the last one ends), with its palette and the button
// that brings the kit back. It cannot be closed, only hidden.
class DrawWindow : public QMainWindow {
    Q_OBJECT
public:
    DrawWindow();
    ~DrawWindow() override;
    DrawWindow(const DrawWindow &) = delete;
    DrawWindow &operator=(const DrawWindow &) = delete;

    // Hides the window, the palette (left in pen mode) and the open button; wipes the canvas.
    void hideAnnotation();
    // The palette and the open button at the top right of the screen's available area;
    // shows the open button.
    void placeTools();

    ScribbleArea *drawingCanvas() const { return canvas; }
    DrawControlDialog *toolPalette() const { return palette; }
    OpenWindow *reopenButton() const { return openButton; }

public slots:
    void penColor(const QColor &color);
    void penWidth(int width);
    void open_click();
    void close_click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ScribbleArea *canvas;
    DrawControlDialog *palette;
    OpenWindow *openButton;
};
