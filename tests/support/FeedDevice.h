#pragma once

#include <QByteArray>
#include <QIODevice>

// A sequential device whose bytes arrive only when the test feeds them, the way a
// socket's do: lets a parser be fed in arbitrary pieces, one byte at a time included.
class FeedDevice : public QIODevice {
public:
    FeedDevice() { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }

    void feed(const QByteArray &bytes) { m_pending.append(bytes); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_pending.size() + QIODevice::bytesAvailable(); }
    // What the reader left unread.
    QByteArray pending() const { return m_pending; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const int count = int(qMin<qint64>(maxSize, m_pending.size()));
        memcpy(data, m_pending.constData(), size_t(count));
        m_pending.remove(0, count);
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_pending;
};
