#pragma once

#include <QApplication>

#include <memory>

class SingleApplicationPrivate;

// The application object: the first process of a user becomes the primary instance and
// listens for later ones; later processes run on as secondaries (when allowed) or end
// inside the constructor with exit code 0 when they cannot join at all.
class SingleApplication : public QApplication {
    Q_OBJECT
public:
    enum Option { User = 1, SecondaryNotification = 4 };

    SingleApplication(int &argc, char **argv, bool allowSecondary, int options, int timeoutMs);
    ~SingleApplication() override;

    bool isPrimary() const;
    bool isSecondary() const;
    quint32 instanceIndex() const;
    bool sendMessage(const QByteArray &message, int timeoutMs);

signals:
    void instanceStarted();
    void receivedMessage(uint instanceNumber, const QByteArray &message);

private:
    std::unique_ptr<SingleApplicationPrivate> d;
};
