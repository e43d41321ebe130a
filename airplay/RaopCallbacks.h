#pragma once

// The callback table of the mirror receiver, in slot order. Audio callbacks take the
// table's context first; the video ones and the heartbeat the peer's IPv4 address text;
// the stop notification the receiver's context and that text.
struct RaopCallbacks {
    void *cls = nullptr;
    void (*video_setup)(const char *peer) = nullptr;
    void (*video_close)(const char *peer) = nullptr;
    void (*stop_notify)(void *receiverContext, const char *peer) = nullptr;
    void (*heartbeat)(const char *peer) = nullptr;
    void *(*audio_init)(void *cls, int bits, int channels, int sampleRate) = nullptr;
    void (*audio_process)(void *cls, void *session, const void *buffer, int length) = nullptr;
    void (*audio_destroy)(void *cls, void *session) = nullptr;
    void (*audio_flush)(void *cls, void *session) = nullptr;
    void (*audio_set_volume)(void *cls, void *session, float volume) = nullptr;
    void (*audio_set_metadata)(void *cls, void *session, const void *buffer, int length) = nullptr;
    void (*audio_set_coverart)(void *cls, void *session, const void *buffer, int length) = nullptr;
    void (*audio_remote_control_id)(void *cls, const char *dacpId, const char *activeRemote) = nullptr;
    void (*audio_set_progress)(void *cls, void *session, unsigned start, unsigned current, unsigned end) = nullptr;
};
