/*
 * Gives the box a network of its own inside the test process: a thread moves to a new network
 * namespace, and a veth pair links it to the namespace the test runs in. setUp() must succeed
 * before jobs are run. The box is created, used and deleted on that thread, so the sockets it
 * opens there belong to the far side of the link.
 */
#include "BoxNamespace.h"

#include "ReceiverBox.h"

#include <QProcess>
#include <QStringList>
#include <QThread>

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

bool run(const QString &program, const QStringList &arguments, QString *error)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(5000) || process.exitCode() != 0) {
        *error = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ")
            + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

} // namespace

BoxNamespace::BoxNamespace() = default;

BoxNamespace::~BoxNamespace()
{
    if (!m_thread)
        return;
    // The box must be deleted on its own thread, while that thread's event loop still runs.
    run([this](ReceiverBox &) {
        delete m_box;
        m_box = nullptr;
    });
    m_thread->quit();
    m_thread->wait();
    delete m_context;
    delete m_thread;
}

bool BoxNamespace::setUp(QString *error)
{
    // The commands below change interfaces and the default route of the current namespace, so
    // setup refuses to go on without the marker.
    if (qgetenv("CORVANE_IN_NETNS") != "1") {
        *error = QStringLiteral("not inside the test's own network namespace");
        return false;
    }
    m_thread = new QThread;
    m_context = new QObject;
    m_context->moveToThread(m_thread);
    m_thread->start();

    // The thread leaves for a namespace of its own before it opens any socket.
    int unshareResult = -1;
    // Here unshare() moves only the calling thread. Blocking until it is done keeps the captured
    // locals alive and the results ready to read.
    QMetaObject::invokeMethod(
        m_context,
        [&] {
            unshareResult = unshare(CLONE_NEWNET);
            m_threadId = long(syscall(SYS_gettid));
        },
        Qt::BlockingQueuedConnection);
    if (unshareResult != 0) {
        *error = QStringLiteral("unshare(CLONE_NEWNET) failed");
        return false;
    }
    const QString boxNetns = QStringLiteral("--net=/proc/%1/ns/net").arg(m_threadId);
    const QString ip = QStringLiteral("ip");
    const QString nsenter = QStringLiteral("nsenter");
    // Order matters: the pair must exist before one end moves, and the route needs cvpc0 addressed
    // and up. The first failure stops the chain.
    if (!::run(ip, { "link", "add", "cvpc0", "type", "veth", "peer", "name", "cvbox0" }, error)
        || !::run(ip, { "link", "set", "cvbox0", "netns", QString::number(m_threadId) }, error)
        || !::run(ip, { "addr", "add", "10.77.0.1/24", "brd", "+", "dev", "cvpc0" }, error)
        || !::run(ip, { "link", "set", "cvpc0", "up" }, error)
        || !::run(nsenter, { boxNetns, ip, "link", "set", "lo", "up" }, error)
        || !::run(nsenter, { boxNetns, ip, "addr", "add", "10.77.0.2/24", "brd", "+", "dev", "cvbox0" }, error)
        || !::run(nsenter, { boxNetns, ip, "link", "set", "cvbox0", "up" }, error)
        || !::run(ip, { "route", "add", "default", "via", "10.77.0.2", "dev", "cvpc0" }, error))
        return false;

    // An empty job creates the box now that the link and its addresses exist.
    run([this](ReceiverBox &) {});
    return true;
}

bool BoxNamespace::addBoxSideAddress(const QString &addressWithPrefix, QString *error)
{
    if (m_threadId == 0) {
        *error = QStringLiteral("the box's namespace is not set up");
        return false;
    }
    const QString boxNetns = QStringLiteral("--net=/proc/%1/ns/net").arg(m_threadId);
    return ::run(
        QStringLiteral("nsenter"), { boxNetns, "ip", "addr", "add", addressWithPrefix, "dev", "cvbox0" }, error);
}

void BoxNamespace::run(const std::function<void(ReceiverBox &box)> &job)
{
    // Must not be reached from the box's thread, as a blocking call to its own thread would
    // deadlock.
    QMetaObject::invokeMethod(
        m_context,
        [&] {
            if (!m_box)
                m_box = new ReceiverBox(boxAddress());
            job(*m_box);
        },
        Qt::BlockingQueuedConnection);
}
