#pragma once

#include <QHostAddress>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QThread;
class ReceiverBox;

// The scripted box in a network namespace of its own, joined to the test's namespace by a
// veth pair, so that the box and the PC both keep the protocols' fixed ports (the PC's own
// mirror receiver listens on 51040 and 51030, as the box does). The PC side carries
// 10.77.0.1/24 with its default route through the box, which the machine identity counts
// as a network; the box side 10.77.0.2/24. The box lives on a thread whose network
// namespace is the second one, so every socket it opens is there; run() reaches it there.
// Refuses to touch any namespace the test launcher did not create.
class BoxNamespace {
public:
    BoxNamespace();
    ~BoxNamespace();
    BoxNamespace(const BoxNamespace &) = delete;
    BoxNamespace &operator=(const BoxNamespace &) = delete;

    bool setUp(QString *error);

    static QHostAddress pcAddress() { return QHostAddress(QStringLiteral("10.77.0.1")); }
    static QHostAddress boxAddress() { return QHostAddress(QStringLiteral("10.77.0.2")); }
    static QHostAddress broadcastAddress() { return QHostAddress(QStringLiteral("10.77.0.255")); }

    // A further address on the box's side of the link (e.g. "10.77.0.3/24"), for requests
    // that come from another machine of the box's network: a socket on the box's thread
    // bound to it.
    bool addBoxSideAddress(const QString &addressWithPrefix, QString *error);

    // Runs job with the box on the box's thread and waits for it.
    void run(const std::function<void(ReceiverBox &box)> &job);

    template <typename Result> Result get(const std::function<Result(ReceiverBox &box)> &job)
    {
        Result result {};
        run([&](ReceiverBox &box) { result = job(box); });
        return result;
    }

private:
    QThread *m_thread = nullptr;
    QObject *m_context = nullptr; // lives on the box's thread
    ReceiverBox *m_box = nullptr;
    long m_threadId = 0;
};
