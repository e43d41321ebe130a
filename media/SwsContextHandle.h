/*
 * Ties a libswscale context to a unique_ptr that frees it with sws_freeContext.
 */
#pragma once

extern "C" {
#include <libswscale/swscale.h>
}

#include <memory>

struct SwsContextDeleter {
    void operator()(SwsContext *context) const { sws_freeContext(context); }
};

using SwsContextPtr = std::unique_ptr<SwsContext, SwsContextDeleter>;
