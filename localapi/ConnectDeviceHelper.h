#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class CommandChannelClient;
namespace corvane::platform {
class NetworkAdapterSource;
}

// Checks for the local control API whether a receiver can be reached and accepts a code or a
// password: one job at a time, each on a thread of its own over the receiver's command channel,
// each working on its own copy of the request. A request while a job runs is answered with
// result 0 at once.
class ConnectDeviceHelper : public QObject {
    Q_OBJECT
public:
    struct Timings {
        int passwordConnectMs = 3000;
        int passwordAnswerMs = 3000;
        int digitConnectMs = 3000;
        int digitAnswerMs = 3000;
        int letterConnectMs = 4000;
        int letterAnswerMs = 4000;
        int addressConnectMs = 2000;
        int serverInfoMs = 2000;
    };

    ConnectDeviceHelper();
    ~ConnectDeviceHelper() override;

    void checkPassword(const QString &address, const QString &password);
    void connectDevice(const QString &text);

    // Seams: shorter waits, and the adapters whose addresses make the 6-digit candidates.
    void setTimings(const Timings &timings) { m_timings = timings; }
    void setNetworkAdapters(std::shared_ptr<corvane::platform::NetworkAdapterSource> adapters);

    // The receivers a 6-digit code may name, in the order they are tried.
    static QStringList buildDigitCodeCandidates(const QString &code, const QStringList &localAddresses);
    bool isBusy() const { return m_busy; }

signals:
    void connectResultSignal(int result);
    void connectResultSignal(int result, QString address, QString name);
    void checkPsResultSignal(int result);

private:
    struct Job {
        QString checkText;
        QString targetAddress;
        QStringList candidates;
        Timings timings;
    };
    using JobFunction = void (ConnectDeviceHelper::*)(Job);

    // Takes the busy flag and starts the job on a fresh thread; false when a job runs.
    bool startJob(JobFunction function, const Job &job);
    void doCheckPassword(Job job);
    void doConnectDevice8BitLetter(Job job);
    void doConnectDevice6BitDigital(Job job);
    void doConnectDeviceIP(Job job);
    // The receiver's server information; empty when it gives none or none that parses.
    QJsonObject askServerInfo(CommandChannelClient *channel, const Job &job);
    // Sends the check text; true when the receiver answers "success".
    bool sendCheck(CommandChannelClient *channel, const Job &job, int answerMs);

    Timings m_timings;
    std::shared_ptr<corvane::platform::NetworkAdapterSource> m_adapters;
    std::atomic<bool> m_busy { false };
};
