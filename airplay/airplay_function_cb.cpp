#include "airplay_function_cb.h"

#include <QDebug>

namespace {
void video_setup(const char *)
{
    qDebug(" --%s", "video_setup");
}

void video_close(const char *)
{
    qDebug(" %s", "video_close");
}

void heartbeat(const char *)
{
}

void *audio_init(void *, int bits, int channels, int sampleRate)
{
    qDebug(" %s %d %d %d", "audio_init", bits, channels, sampleRate);
    return nullptr;
}

void audio_process(void *, void *, const void *, int)
{
}

void audio_destroy(void *, void *session)
{
    qDebug(" %s %x", "audio_destroy", unsigned(reinterpret_cast<quintptr>(session)));
}

void audio_flush(void *, void *)
{
    qDebug(" %s", "audio_flush");
}

void audio_set_volume(void *, void *, float)
{
    qDebug(" %s", "audio_set_volume");
}

void audio_set_metadata(void *, void *, const void *, int)
{
    qDebug(" %s", "audio_set_metadata");
}

void audio_set_coverart(void *, void *, const void *, int)
{
    qDebug(" %s", "audio_set_coverart");
}
} // namespace

RaopCallbacks airplay_callbacks_create(void (*stopNotify)(void *receiverContext, const char *peer))
{
    RaopCallbacks callbacks;
    callbacks.video_setup = video_setup;
    callbacks.video_close = video_close;
    callbacks.stop_notify = stopNotify;
    callbacks.heartbeat = heartbeat;
    callbacks.audio_init = audio_init;
    callbacks.audio_process = audio_process;
    callbacks.audio_destroy = audio_destroy;
    callbacks.audio_flush = audio_flush;
    callbacks.audio_set_volume = audio_set_volume;
    callbacks.audio_set_metadata = audio_set_metadata;
    callbacks.audio_set_coverart = audio_set_coverart;
    return callbacks;
}
