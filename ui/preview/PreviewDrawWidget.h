#pragma once

#include <QWidget>

class QColor;
class ScribbleArea;
class desktop_eventhelper;

namespace Ui {
class PreviewDrawWidget;
}

// The drawing overlay the preview windows lay over the receiver's picture in drawing mode:
// a canvas filling it, the pencil cursor, and the command channel of the running preview.
class PreviewDrawWidget : public QWidget {
    Q_OBJECT
public:
    explicit PreviewDrawWidget(QWidget *parent);
    ~PreviewDrawWidget() override;
    PreviewDrawWidget(const PreviewDrawWidget &) = delete;
    PreviewDrawWidget &operator=(const PreviewDrawWidget &) = delete;

    // Attaches the channel of a preview run (not owned).
    void setEventHelper(desktop_eventhelper *eventHelper);
    // Hides the overlay, wipes the canvas and forgets the channel.
    void detachEventHelper();
    // Wipes the canvas here and, with a channel, on the receiver too.
    void clearDrawing();
    // Hides the overlay and wipes the canvas; nothing is sent.
    void hideDrawing();
    void setPenColor(const QColor &color);

    ScribbleArea *canvas() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Ui::PreviewDrawWidget *m_ui;
    desktop_eventhelper *m_eventHelper = nullptr;
};
