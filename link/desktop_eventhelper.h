#pragma once

#include "desktop_thread.h"

#include <QByteArray>
#include <QMutex>
#include <QPointF>
#include <QQueue>
#include <QSize>
#include <QString>

// Sends the presenter's remote input (keys, touches, text, strokes) and the requests to
// mirror the receiver's screen, in order, over one command-channel connection. The
// pointer writers take the view's size and the event's local position, so this worker
// stays free of widget code; callers pass widget->size() and event->localPos().
class desktop_eventhelper : public desktop_thread {
    Q_OBJECT
public:
    explicit desktop_eventhelper(const QString &receiverIp);
    ~desktop_eventhelper() override;

    void keySendEvent(int code);
    void sendMenuKeyEvent(int code);
    void sendInputContentEvent(const QString &text);
    void sendStartTvMirror();
    void sendStopTvMirror();
    void sendDrawEnabled(bool on);
    void sendPenStyle(int argb, int width);
    void sendTouchPressEvent(const QSize &viewSize, const QPointF &localPosition);
    void sendTouchMoveEvent(const QSize &viewSize, const QPointF &localPosition);
    void sendTouchReleaseEvent(const QSize &viewSize, const QPointF &localPosition, Qt::MouseButton button);
    void sendPaintPressEvent(const QSize &viewSize, const QPointF &localPosition);
    void sendPaintMoveEvent(const QSize &viewSize, const QPointF &localPosition);
    void sendPaintReleaseEvent(const QSize &viewSize, const QPointF &localPosition);

    // Oldest queued message; false when none waits.
    bool takeMessage(QByteArray *message);

public slots:
    void clearDraw();

protected:
    void run() override;

private:
    enum class Logged { No, Yes };
    void queue(const QByteArray &message, Logged logged);

    const QString m_receiverIp;
    QMutex m_mutex;
    QQueue<QByteArray> m_queue;
};
