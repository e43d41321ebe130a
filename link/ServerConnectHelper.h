#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class CommandChannelClient;
class QThread;

// Asks a receiver on its command channel who it is (password, name, id, features) before
// the message connection is opened. Each request runs as one job on a fresh thread and
// reports through exactly one signal (or none while another job runs, or after a cancel).
class ServerConnectHelper : public QObject {
    Q_OBJECT
public:
    struct Timings {
        int listConnectMs = 2000; // job A: receiver list or typed address
        int listAnswerMs = 2000;
        int letterCodeMs = 4000; // job B: connection and both answers
        int digitConnectMs = 3000; // job C, per candidate
        int digitCheckMs = 3000;
        int digitInfoMs = 4000;
        int passwordMs = 4000; // job D: connection and answer
    };

    static ServerConnectHelper *instance();

    void connectByInput(const QString &text);
    void checkPassword(const QString &password);

    // Seams: shorter waits, and the PC's own IPv4 addresses for 6-digit codes.
    void setTimings(const Timings &timings);
    void setLocalAddressSource(std::function<QStringList()> source);

    // The thread of the running job; null once it has ended.
    QThread *currentWorker();

    static QStringList spliceCandidateIps(const QString &code, const QStringList &localIps);

signals:
    void signalGetServerInforError(bool byInput);
    void connectFinishSignal();
    void signalConnectDevice(QString ip, QString mac, QString name, bool isHistoryDevice, bool byInput,
        bool isQuesselPro, bool havePassword, bool isPreviewV2, bool isWindows);
    void signalPassWordCheckFailed(bool byInput);
    void signalPassWordCheckSuccess(QString ip, QString mac, QString name, bool isHistoryDevice, bool byInput,
        bool isQuesselPro, bool isPreviewV2, bool isWindows);

public slots:
    void doGetInforWork();
    void doCheckPSAndGetInfor();
    void doSpliceIPCheckPSAndGetInfor();
    void doCheckPassWord();
    void cancelConnectEvent();
    void slotConnectHistroyDevice(QString ip, QString mac, QString sn, QString name);
    void slotConnectNormalDevice(QString ip, QString mac, QString sn, QString name);

private:
    ServerConnectHelper();

    // What one job works on: a copy taken when the job starts, so a later request cannot
    // change it underneath.
    struct Request {
        QString ip;
        QString feature; // the list's serial number until server information replaces it
        QString mac;
        QString name;
        QString password;
        QString code;
        bool byInput = false;
        bool isHistoryDevice = false;
    };
    enum class Job { ServerInfo, LetterCode, DigitCode, Password };

    void connectFromList(const QString &ip, const QString &mac, const QString &sn, const QString &name, bool history);
    void startJob(Job job);
    void runJob(Job job, Request request);
    Request snapshot();
    Timings currentTimings();
    void runServerInfoJob(Request request);
    void runLetterCodeJob(Request request);
    void runDigitCodeJob(Request request);
    void runPasswordJob(Request request);
    // Sends the code, then asks for server information; true once a device was reported.
    bool checkCodeAndReport(CommandChannelClient *channel, Request *request, int checkMs, int infoMs);
    void reportDevice(const Request &request, bool havePassword);
    void reportError(bool byInput);

    QMutex m_mutex; // guards the fields below it
    Request m_request;
    Timings m_timings;
    std::function<QStringList()> m_localAddresses;
    QPointer<QThread> m_currentWorker;

    std::atomic<bool> m_busy { false };
    std::atomic<bool> m_cancel { false };
};
