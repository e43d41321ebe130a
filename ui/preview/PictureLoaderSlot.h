#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class ImageLoader;

// Holds the picture loader of a window's running preview or view and hands on its
// pictures in the GUI thread, only while it runs: pictures of a loader already stopped
// that are still on their way are dropped. The loader is stopped when the slot goes.
class PictureLoaderSlot : public QObject {
    Q_OBJECT
public:
    explicit PictureLoaderSlot(QObject *parent);
    ~PictureLoaderSlot() override;

    // Starts a loader for the receiver when none runs.
    void start(const QString &receiverIp);
    // Stops the loader's worker (waiting for its loop to end) and deletes it.
    void stop();
    bool isRunning() const { return m_loader != nullptr; }

signals:
    void pictureArrived(const QByteArray &picture);

private:
    std::unique_ptr<ImageLoader> m_loader;
};
