#pragma once

#include "desktop_thread.h"

#include <QString>

// The link to an older receiver (one without the messenger line): probes the command
// channel every second and reports 0 connecting, 1 connected, 2 lost, 3 failed. It never
// reconnects; after a loss or a failure it ends and the owner decides.
class desktop_connect_manager_old : public desktop_thread {
    Q_OBJECT
public:
    struct Timings {
        int connectWaitMs = 4000;
        int probePeriodMs = 1000;
        int replyWaitMs = 1000;
        int missedLimit = 10;
    };

    explicit desktop_connect_manager_old(const QString &receiverIp);
    desktop_connect_manager_old(const QString &receiverIp, const Timings &timings);
    ~desktop_connect_manager_old() override;

signals:
    void report_status_signal(int status);

protected:
    void run() override;

private:
    const Timings m_timings;
    const QString m_receiverIp;
};
