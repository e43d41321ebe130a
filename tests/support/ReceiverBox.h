#pragma once

#include <QHostAddress>
#include <QObject>

#include <memory>

class BoxCommandChannel;
class BoxDiscovery;
class BoxKeepAlive;
class BoxMessenger;
class BoxDatagramReceiver;
class BoxReverseInput;
class BoxMirrorSource;
class BoxControlSession;
class BoxMirrorData;
class BoxStateChannel;
class BoxPicturePull;
class BoxScreenCapture;

// The scripted receiver box: one peer that speaks the box's side of every protocol on
// its own loopback address (tests run in a private network namespace, so the fixed
// ports never collide). Each protocol is an endpoint class of its own (Box*.h); the box
// creates them on demand and every endpoint records exactly what it received.
class ReceiverBox : public QObject {
    Q_OBJECT
public:
    explicit ReceiverBox(const QHostAddress &address = QHostAddress(QStringLiteral("127.0.0.2")),
                         QObject *parent = nullptr);
    ~ReceiverBox() override;

    QHostAddress address() const { return m_address; }

    // Endpoints, created on first use.
    BoxDiscovery &discovery();
    // Sound datagrams on the data port the box announced; cursor datagrams on UDP 51050.
    BoxDatagramReceiver *audioReceiver(quint16 dataPort);
    BoxDatagramReceiver *cursorReceiver();
    BoxReverseInput *reverseInput();
    // The box mirroring its own screen to the PC (control 51040, data 51030 on the PC).
    BoxMirrorSource &mirrorSource();
    BoxCommandChannel &commandChannel();
    // Casting control session (TCP 51040), video data (TCP 51030; not listening when
    // refused) and state channel (TCP 52030).
    BoxControlSession *controlSession();
    BoxMirrorData *mirrorData(bool listen = true);
    BoxStateChannel *stateChannel();
    BoxMessenger &messenger();
    BoxKeepAlive &keepAlive();
    // Picture pull (UDP 48689 on the box's address) and the web server's screenshot (TCP 8000).
    BoxPicturePull *picturePull();
    BoxScreenCapture *screenCapture();

private:
    QHostAddress m_address;
    std::unique_ptr<BoxDiscovery> m_discovery;
    BoxDatagramReceiver *m_audioReceiver = nullptr;
    BoxDatagramReceiver *m_cursorReceiver = nullptr;
    BoxReverseInput *m_reverseInput = nullptr;
    std::unique_ptr<BoxMirrorSource> m_mirrorSource;
    std::unique_ptr<BoxCommandChannel> m_commandChannel;
    BoxControlSession *m_controlSession = nullptr;
    BoxMirrorData *m_mirrorData = nullptr;
    BoxStateChannel *m_stateChannel = nullptr;
    std::unique_ptr<BoxMessenger> m_messenger;
    std::unique_ptr<BoxKeepAlive> m_keepAlive;
    BoxPicturePull *m_picturePull = nullptr;
    BoxScreenCapture *m_screenCapture = nullptr;
};
