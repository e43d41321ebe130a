#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QWidget>

#include <memory>

class QTimer;
class desktop_eventhelper;

// The drawing canvas: strokes of the left mouse button are drawn smoothed into an image
// and, when a command channel is attached, sent to the receiver as they are drawn. The
// local drawing is wiped 2000 ms after a stroke ends (and every 2000 ms after that until
// the next stroke begins). Usable alone, without a command channel.
class ScribbleArea : public QWidget {
    Q_OBJECT
public:
    explicit ScribbleArea(QWidget *parent);
    ~ScribbleArea() override;

    void setPenColor(const QColor &color);
    QColor penColor() const { return m_penColor; }
    // The width of strokes drawn from now on, in pixels.
    void setPenWidth(int width) { m_penWidth = width; }
    int penWidth() const { return m_penWidth; }
    // Attaches the command channel; null detaches it. Not owned.
    void setEventHelper(desktop_eventhelper *eventHelper);
    desktop_eventhelper *eventHelper() const { return m_eventHelper; }
    void clearAndDetach();

    // The canvas as drawn so far (grows with the widget, never shrinks).
    const QImage &canvas() const { return m_canvas; }

public slots:
    void clearImage();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void drawLineTo(const QPoint &endPoint);

    QImage m_canvas;
    QColor m_penColor;
    int m_penWidth;
    QPoint m_lastPoint;
    bool m_drawing = false;
    std::unique_ptr<QPainterPath> m_strokePath;
    QTimer *m_clearTimer;
    desktop_eventhelper *m_eventHelper = nullptr;
};
