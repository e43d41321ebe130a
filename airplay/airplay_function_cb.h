#pragma once

#include "RaopCallbacks.h"

// The receiver's callback table: video set-up and close and the audio callbacks only log
// (the audio is not played); the stop notification is the caller's.
RaopCallbacks airplay_callbacks_create(void (*stopNotify)(void *receiverContext, const char *peer));
