/*
 * Turns PulseAudio's asynchronous client calls into blocking ones and records what a sink plays
 * from its monitor source. The library's callbacks run on the thread of a threaded main loop. A
 * request is sent with the loop lock held, the caller sleeps in pa_threaded_mainloop_wait, and a
 * callback fills a query struct on the caller's stack and signals the loop. The system object made
 * by connect() owns loop and context; the streams it opens only borrow them, so they must be
 * destroyed before it. Recorded data is fetched by polling readPacket().
 */
#include "AudioSystem.h"

#include <pulse/pulseaudio.h>

namespace corvane::platform {

namespace {

// One text per thread, so connects failing at the same time do not overwrite each other's reason.
// A successful connect leaves an older text in place.
thread_local QString g_connectError; // read by the caller of connect() right after it

// Holds the loop lock for a scope, which keeps the callbacks from running meanwhile.
// pa_threaded_mainloop_wait gives the lock up while it sleeps and holds it again when it returns.
// Not for use on the loop's own thread.
class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop *loop)
        : m_loop(loop)
    {
        pa_threaded_mainloop_lock(m_loop);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(m_loop); }
    LoopLock(const LoopLock &) = delete;
    LoopLock &operator=(const LoopLock &) = delete;

private:
    pa_threaded_mainloop *m_loop;
};

void signalLoop(void *loop)
{
    // The 0 means the callback does not wait for the woken thread to acknowledge the signal.
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(loop), 0);
}

// Serves both the query for one sink and the list of all. Apart from sinks, the fields hold the
// last sink reported, so they mean something only after a query by name.
struct SinkQuery {
    pa_threaded_mainloop *loop = nullptr;
    QList<AudioSinkInfo> sinks;
    bool found = false;
    bool muted = false;
    QString monitorSource;
    pa_sample_spec spec {};
};

void onSinkInfo(pa_context *, const pa_sink_info *info, int eol, void *userdata)
{
    auto *query = static_cast<SinkQuery *>(userdata);
    // The library calls once per sink and then a last time with eol set, also after an error such
    // as an unknown name. Only that last call wakes the waiter; found is still false if no sink
    // came before it.
    if (eol || !info) {
        signalLoop(query->loop);
        return;
    }
    query->found = true;
    query->muted = info->mute != 0;
    // The strings belong to the library and are valid only during the callback, hence the copies.
    query->monitorSource = QString::fromUtf8(info->monitor_source_name);
    query->spec = info->sample_spec;
    query->sinks.append({ QString::fromUtf8(info->name), QString::fromUtf8(info->description),
                          (info->flags & PA_SINK_HW_MUTE_CTRL) == 0 });
}

struct SuccessQuery {
    pa_threaded_mainloop *loop = nullptr;
    bool success = false;
};

void onSuccess(pa_context *, int success, void *userdata)
{
    auto *query = static_cast<SuccessQuery *>(userdata);
    query->success = success != 0;
    signalLoop(query->loop);
}

struct ServerQuery {
    pa_threaded_mainloop *loop = nullptr;
    QString defaultSink;
};

void onServerInfo(pa_context *, const pa_server_info *info, void *userdata)
{
    auto *query = static_cast<ServerQuery *>(userdata);
    if (info && info->default_sink_name)
        query->defaultSink = QString::fromUtf8(info->default_sink_name);
    signalLoop(query->loop);
}

// Takes over the caller's reference to the stream.
class PulseLoopbackStream : public LoopbackStream {
public:
    PulseLoopbackStream(pa_threaded_mainloop *loop, pa_context *context, pa_stream *stream, CaptureFormat format)
        : m_loop(loop)
        , m_context(context)
        , m_stream(stream)
        , m_format(format)
    {
    }
    ~PulseLoopbackStream() override
    {
        LoopLock lock(m_loop);
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
    }

    CaptureFormat format() const override { return m_format; }

    // Never waits: gives the bytes of one fragment, 0 when there is nothing to hand on, and -1
    // when the connection or the stream is no longer ready or a call fails. packet changes only
    // when the result is positive.
    int readPacket(QByteArray &packet) override
    {
        LoopLock lock(m_loop);
        if (pa_context_get_state(m_context) != PA_CONTEXT_READY || pa_stream_get_state(m_stream) != PA_STREAM_READY)
            return -1;
        const size_t readable = pa_stream_readable_size(m_stream);
        if (readable == size_t(-1))
            return -1;
        if (readable == 0)
            return 0;
        const void *data = nullptr;
        size_t bytes = 0;
        if (pa_stream_peek(m_stream, &data, &bytes) < 0)
            return -1;
        // Nothing was peeked here, so pa_stream_drop must not be called, unlike for a hole, which
        // has a length but no data and would come back at every peek if it were not dropped.
        if (bytes == 0)
            return 0;
        if (!data) { // a hole in the stream: nothing to hand on
            pa_stream_drop(m_stream);
            return 0;
        }
        // Copied before the drop, which gives the fragment's memory back to the library.
        packet = QByteArray(static_cast<const char *>(data), int(bytes));
        pa_stream_drop(m_stream);
        return int(bytes);
    }

private:
    pa_threaded_mainloop *m_loop;
    pa_context *m_context;
    pa_stream *m_stream;
    CaptureFormat m_format;
};

class PulseAudioSystem : public AudioSystem {
public:
    PulseAudioSystem(pa_threaded_mainloop *loop, pa_context *context)
        : m_loop(loop)
        , m_context(context)
    {
    }
    ~PulseAudioSystem() override
    {
        {
            // The inner scope releases the lock before the loop is stopped: stopping waits for the
            // loop thread to end, and that thread needs the lock to get there.
            LoopLock lock(m_loop);
            pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        pa_threaded_mainloop_stop(m_loop);
        pa_threaded_mainloop_free(m_loop);
    }

    QString lastError() const override { return m_error; }

    QString defaultSink() override
    {
        LoopLock lock(m_loop);
        ServerQuery query { m_loop, {} };
        await(pa_context_get_server_info(m_context, onServerInfo, &query));
        return query.defaultSink;
    }

    bool setDefaultSink(const QString &name) override
    {
        LoopLock lock(m_loop);
        SuccessQuery query { m_loop, false };
        const QByteArray sinkName = name.toUtf8();
        // await() tells whether the request got an answer, query.success what the answer was. The
        // second check runs only after the first held, so the error text of a lost connection is
        // not overwritten.
        return await(pa_context_set_default_sink(m_context, sinkName.constData(), onSuccess, &query))
            && succeeded(query.success);
    }

    QList<AudioSinkInfo> sinks() override
    {
        LoopLock lock(m_loop);
        SinkQuery query;
        query.loop = m_loop;
        await(pa_context_get_sink_info_list(m_context, onSinkInfo, &query));
        return query.sinks;
    }

    int isMuted(const QString &sink) override
    {
        LoopLock lock(m_loop);
        const SinkQuery query = sinkInfo(sink);
        // 1 for muted, 0 for not muted, -1 when the sink is unknown or the request failed.
        return query.found ? int(query.muted) : -1;
    }

    bool setMuted(const QString &sink, bool muted) override
    {
        LoopLock lock(m_loop);
        SuccessQuery query { m_loop, false };
        const QByteArray sinkName = sink.toUtf8();
        return await(pa_context_set_sink_mute_by_name(m_context, sinkName.constData(), muted, onSuccess, &query))
            && succeeded(query.success);
    }

    std::unique_ptr<LoopbackStream> openLoopback(const QString &sink, int fragmentMs) override
    {
        LoopLock lock(m_loop);
        const SinkQuery query = sinkInfo(sink);
        if (!query.found) {
            m_error = QStringLiteral("no playback device named ") + sink;
            return nullptr;
        }
        // Takes over the sink's rate and channel count but asks for 32-bit float samples whatever
        // the sink's own format is; the server converts.
        pa_sample_spec spec { PA_SAMPLE_FLOAT32LE, query.spec.rate, query.spec.channels };
        pa_stream *stream = pa_stream_new(m_context, "loopback", &spec, nullptr);
        if (!stream) {
            m_error = QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
            return nullptr;
        }
        // The stream is owned from here on, so the error returns below release it. Its destructor
        // then locks the loop a second time on this thread, which works because the loop lock is
        // recursive.
        auto result = std::make_unique<PulseLoopbackStream>(
            m_loop, m_context, stream, CaptureFormat { int(spec.rate), int(spec.channels), 32 });
        pa_stream_set_state_callback(
            stream, [](pa_stream *, void *loop) { signalLoop(loop); }, m_loop);
        pa_buffer_attr attributes;
        // uint32_t(-1) leaves a value to the server. Only fragsize is chosen here: 10 ms of 48000
        // Hz stereo float are 480 frames of 8 bytes, so 3840 bytes.
        attributes.maxlength = uint32_t(-1);
        attributes.tlength = uint32_t(-1);
        attributes.prebuf = uint32_t(-1);
        attributes.minreq = uint32_t(-1);
        attributes.fragsize = uint32_t(pa_usec_to_bytes(pa_usec_t(fragmentMs) * 1000, &spec));
        const QByteArray monitor = query.monitorSource.toUtf8();
        if (pa_stream_connect_record(stream, monitor.constData(), &attributes, PA_STREAM_ADJUST_LATENCY) < 0) {
            m_error = QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
            return nullptr;
        }
        // The state is checked again after every wake, as a signal may be meant for something
        // else. No change slips in between check and sleep, because the lock is given up only
        // inside the wait.
        for (;;) {
            const pa_stream_state_t state = pa_stream_get_state(stream);
            if (state == PA_STREAM_READY)
                return result;
            if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
                m_error = QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
                return nullptr;
            }
            pa_threaded_mainloop_wait(m_loop);
        }
    }

private:
    // Caller holds the loop lock.
    SinkQuery sinkInfo(const QString &sink)
    {
        SinkQuery query;
        query.loop = m_loop;
        const QByteArray sinkName = sink.toUtf8();
        await(pa_context_get_sink_info_by_name(m_context, sinkName.constData(), onSinkInfo, &query));
        return query;
    }

    // Caller holds the loop lock. A lost server cancels the operation and wakes us through
    // the context's state callback.
    bool await(pa_operation *operation)
    {
        // No operation means the request could not even be sent.
        if (!operation) {
            m_error = QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
            return false;
        }
        // Returning only once the operation has ended matters: its callback writes to a query on
        // the caller's stack.
        while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
            pa_threaded_mainloop_wait(m_loop);
        // Read before the unref, which may free the operation. An ended operation that is not done
        // was cancelled.
        const bool done = pa_operation_get_state(operation) == PA_OPERATION_DONE;
        pa_operation_unref(operation);
        if (!done)
            m_error = QStringLiteral("sound server connection lost");
        return done;
    }

    bool succeeded(bool success)
    {
        if (!success)
            m_error = QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
        return success;
    }

    pa_threaded_mainloop *m_loop;
    pa_context *m_context;
    QString m_error;
};

bool waitUntilReady(pa_threaded_mainloop *loop, pa_context *context)
{
    LoopLock lock(loop);
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(context);
        if (state == PA_CONTEXT_READY)
            return true;
        // The states on the way to ready count as good; failed and terminated do not.
        if (!PA_CONTEXT_IS_GOOD(state)) {
            g_connectError = QString::fromUtf8(pa_strerror(pa_context_errno(context)));
            return false;
        }
        pa_threaded_mainloop_wait(loop);
    }
}

} // namespace

std::unique_ptr<AudioSystem> AudioSystem::connect()
{
    pa_threaded_mainloop *loop = pa_threaded_mainloop_new();
    if (!loop) {
        g_connectError = QStringLiteral("cannot create the sound event loop");
        return nullptr;
    }
    pa_context *context = pa_context_new(pa_threaded_mainloop_get_api(loop), "CorvaneCastClient");
    if (!context) {
        pa_threaded_mainloop_free(loop);
        g_connectError = QStringLiteral("cannot create the sound server context");
        return nullptr;
    }
    pa_context_set_state_callback(
        context, [](pa_context *, void *userdata) { signalLoop(userdata); }, loop);
    // From here the object frees loop and context on every failure; the returns above have to do
    // it by hand.
    auto system = std::make_unique<PulseAudioSystem>(loop, context);
    // NOAUTOSPAWN keeps the library from starting a sound server when none runs. The loop thread
    // starts after this call, so the call needs no lock.
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0
        || pa_threaded_mainloop_start(loop) < 0) {
        g_connectError = QString::fromUtf8(pa_strerror(pa_context_errno(context)));
        return nullptr;
    }
    if (!waitUntilReady(loop, context))
        return nullptr;
    return system;
}

QString AudioSystem::connectError()
{
    return g_connectError;
}

} // namespace corvane::platform
