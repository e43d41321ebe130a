#pragma once

#include "WorkerHandshake.h"

#include <QMutex>
#include <QObject>
#include <QSize>

#include <atomic>
#include <vector>

// Grabs the primary screen at a steady frame rate on a thread of its own; the newest picture
// waits in a back buffer until takeFrame() hands it over.
class desktop_grab : public QObject {
    Q_OBJECT
public:
    // A frame rate below 1 grabs once a second.
    explicit desktop_grab(int frameRate);
    ~desktop_grab() override;

    void setDrawCursor(bool drawCursor) { m_drawCursor.store(drawCursor); }
    void startGrab();
    void stopGrab();
    // The picture grabbed since the last call (32-bit blue, green, red, unused; rows
    // top-down, stride width x 4), or null when none came. It stays valid until the next
    // call; size receives its dimensions, which follow the screen the worker grabs.
    const unsigned char *takeFrame(QSize *size = nullptr);
    int frameCount();

public slots:
    void doWork();

private:
    WorkerHandshake m_worker;
    QMutex m_frameMutex; // guards the back buffer, its size, the flag and the count
    std::vector<unsigned char> m_front;
    std::vector<unsigned char> m_back;
    QSize m_frontSize;
    QSize m_backSize;
    bool m_newFrame = false;
    int m_frameCount = 0;
    std::atomic<bool> m_drawCursor { false };
    int m_frameRate;
};
