#pragma once

#include "PlaybackDevices.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

namespace corvane::platform {

// Scripted playback devices for tests; safe to call from the helper's worker threads.
// When a device list is set in appearAfterQueries, it replaces the current one at that
// device query (1 = the first), as an installer's cable would appear.
class FakePlaybackDevices : public PlaybackDevices {
public:
    QList<AudioSinkInfo> devices() override
    {
        QMutexLocker lock(&m_mutex);
        ++m_deviceQueries;
        if (m_appearAt > 0 && m_deviceQueries >= m_appearAt) {
            m_devices = m_appearing;
            if (!m_defaultOnAppear.isEmpty())
                m_default = m_defaultOnAppear;
            m_appearAt = 0;
        }
        return m_devices;
    }
    QString defaultDevice() override
    {
        QMutexLocker lock(&m_mutex);
        m_calls << QStringLiteral("read default");
        return m_default;
    }
    bool setDefaultDevice(const QString &name) override
    {
        QMutexLocker lock(&m_mutex);
        m_calls << QStringLiteral("set default ") + name;
        m_default = name;
        return true;
    }
    bool startProgram(const QString &program, QString *error) override
    {
        QMutexLocker lock(&m_mutex);
        m_calls << QStringLiteral("start ") + program;
        if (!m_startError.isEmpty() && error)
            *error = m_startError;
        return m_startError.isEmpty();
    }

    void setDevices(const QStringList &descriptions)
    {
        QMutexLocker lock(&m_mutex);
        m_devices = toDevices(descriptions);
    }
    // At the given device query the list becomes appearing, and the default device
    // newDefault when that is not empty (a server that moves to a new device).
    void appearAfterQueries(int query, const QStringList &appearing, const QString &newDefault = QString())
    {
        QMutexLocker lock(&m_mutex);
        m_appearAt = m_deviceQueries + query;
        m_appearing = toDevices(appearing);
        m_defaultOnAppear = newDefault;
    }
    void setDefault(const QString &name)
    {
        QMutexLocker lock(&m_mutex);
        m_default = name;
    }
    QString currentDefault() const
    {
        QMutexLocker lock(&m_mutex);
        return m_default;
    }
    void failStarts(const QString &error)
    {
        QMutexLocker lock(&m_mutex);
        m_startError = error;
    }
    int deviceQueries() const
    {
        QMutexLocker lock(&m_mutex);
        return m_deviceQueries;
    }
    QStringList calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }

private:
    static QList<AudioSinkInfo> toDevices(const QStringList &descriptions)
    {
        QList<AudioSinkInfo> list;
        for (const QString &description : descriptions)
            list.append({ description, description, true });
        return list;
    }

    mutable QMutex m_mutex;
    QList<AudioSinkInfo> m_devices;
    QList<AudioSinkInfo> m_appearing;
    QString m_default;
    QString m_defaultOnAppear;
    QString m_startError;
    QStringList m_calls;
    int m_deviceQueries = 0;
    int m_appearAt = 0;
};

} // namespace corvane::platform
