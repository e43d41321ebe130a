#pragma once

#include <plist/plist.h>

#include <cstdint>
#include <memory>
#include <string>

// Owners of what the property-list library allocates (a node tree, the bytes of a
// serialised list) and the binary form of a tree. The library's users link it themselves.
struct PlistDeleter {
    void operator()(void *node) const { plist_free(static_cast<plist_t>(node)); }
};
struct PlistBytesDeleter {
    void operator()(char *bytes) const { plist_to_bin_free(bytes); }
};

using PlistPtr = std::unique_ptr<void, PlistDeleter>;
using PlistBytesPtr = std::unique_ptr<char, PlistBytesDeleter>;

// The tree in the binary format; empty when the library writes nothing.
inline std::string plistToBinary(plist_t root)
{
    char *bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    const PlistBytesPtr owned(bytes);
    return bytes ? std::string(bytes, length) : std::string();
}
