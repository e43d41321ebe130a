#pragma once

#include "desktop_thread.h"

#include <QByteArray>
#include <QString>

class QUdpSocket;

// Pulls still pictures of the receiver's screen: on a worker thread of its own it asks the
// receiver (UDP 48689) for its screen every 200 ms and puts together the picture that
// comes back in fragments. Each loader keeps its own assembly state.
class ImageLoader : public desktop_thread {
    Q_OBJECT
public:
    static constexpr int kRequestPeriodMs = 200;

    explicit ImageLoader(const QString &receiverIp);
    ~ImageLoader() override;

signals:
    void imageLoadSuccess(QByteArray picture);
    // Declared for the windows that connect it; no failure is reported.
    void imageLoadFailed();

protected:
    void run() override;

private:
    void sendScreenCapRequest(QUdpSocket *socket);

    const QString m_receiverIp;
};
