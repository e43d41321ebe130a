#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class desktop_eventhelper;

// Holds the command channel of a window's running preview or view. Closing hands the
// channel on to a timer step, so that its worker sends what is queued and ends without
// the GUI thread sleeping; whatever is still open when the slot goes is stopped then.
class CommandChannelSlot : public QObject {
    Q_OBJECT
public:
    explicit CommandChannelSlot(QObject *parent);
    ~CommandChannelSlot() override;

    desktop_eventhelper *current() const { return m_current.get(); }
    // Opens a channel to the receiver when none is open; true when it made one.
    bool open(const QString &receiverIp);
    // Detaches the channel at once; its worker is stopped and deleted delayMs later (at
    // once for 0).
    void close(int delayMs);
    // Channels closed but not yet stopped.
    int closingCount() const { return int(m_closing.size()); }

signals:
    // The new channel after open(), null at the start of close().
    void channelChanged(desktop_eventhelper *channel);

private:
    void finishClosing();

    std::unique_ptr<desktop_eventhelper> m_current;
    std::vector<std::unique_ptr<desktop_eventhelper>> m_closing;
};
