/*
 * Plays a scripted capture and keeps the device state in plain members, so a test can arrange the
 * devices, hand the system over and still read the outcome. openLoopback() notes the sink and
 * returns a stream that works on this same object, each read taking the next packet off the shared
 * list. Mute and default changes are logged in one list, in the order they arrive.
 */
#pragma once

#include "AudioSystem.h"

#include <QMap>
#include <QStringList>

#include <functional>

// Test double of the sound server: two playback devices, a scripted capture stream.
class FakeAudioSystem : public corvane::platform::AudioSystem {
public:
    struct Packet {
        QByteArray bytes; // empty: capture fails here
        // Runs inside readPacket() before the bytes are handed out, so a test can check or change
        // state in the middle of a running capture.
        std::function<void()> before;
    };

    QString defaultName = QStringLiteral("Speakers");
    QList<corvane::platform::AudioSinkInfo> sinkList {
        { QStringLiteral("Speakers"), QStringLiteral("Speakers"), false },
        { QStringLiteral("VirtualCable"), QStringLiteral("Virtual_Audio_Cable"), true },
    };
    // A sink without an entry counts as not muted.
    QMap<QString, bool> muted;
    corvane::platform::CaptureFormat format { 48000, 2, 32 };
    QList<Packet> packets;
    QString capturedSink;
    QStringList calls;

    QString lastError() const override { return QStringLiteral("scripted failure"); }
    QString defaultSink() override { return defaultName; }
    bool setDefaultSink(const QString &name) override
    {
        calls << QStringLiteral("default ") + name;
        defaultName = name;
        return true;
    }
    QList<corvane::platform::AudioSinkInfo> sinks() override { return sinkList; }
    int isMuted(const QString &sink) override { return muted.value(sink, false) ? 1 : 0; }
    bool setMuted(const QString &sink, bool mute) override
    {
        calls << QStringLiteral("mute %1 %2").arg(sink).arg(mute);
        muted[sink] = mute;
        return true;
    }
    std::unique_ptr<corvane::platform::LoopbackStream> openLoopback(const QString &sink, int) override;
};

class FakeLoopbackStream : public corvane::platform::LoopbackStream {
public:
    explicit FakeLoopbackStream(FakeAudioSystem *system)
        : m_system(system)
    {
    }
    corvane::platform::CaptureFormat format() const override { return m_system->format; }
    int readPacket(QByteArray &packet) override
    {
        // A script that has run out fails like an empty packet, so a loop that reads until failure
        // ends without an explicit last entry.
        if (m_system->packets.isEmpty())
            return -1;
        FakeAudioSystem::Packet next = m_system->packets.takeFirst();
        if (next.before)
            next.before();
        if (next.bytes.isEmpty())
            return -1;
        packet = next.bytes;
        return packet.size();
    }

private:
    // Not owned: the system must outlive the stream.
    FakeAudioSystem *m_system;
};

inline std::unique_ptr<corvane::platform::LoopbackStream> FakeAudioSystem::openLoopback(const QString &sink, int)
{
    capturedSink = sink;
    return std::make_unique<FakeLoopbackStream>(this);
}
