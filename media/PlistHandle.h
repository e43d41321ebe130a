#pragma once

#include <plist/plist.h>

#include <memory>

// Owners of what the property-list library allocates: a node tree and the bytes of a
// serialised list. The library's users link it themselves; this header only frees.
struct PlistDeleter {
    void operator()(void *node) const { plist_free(static_cast<plist_t>(node)); }
};
struct PlistBytesDeleter {
    void operator()(char *bytes) const { plist_to_bin_free(bytes); }
};

using PlistPtr = std::unique_ptr<void, PlistDeleter>;
using PlistBytesPtr = std::unique_ptr<char, PlistBytesDeleter>;
