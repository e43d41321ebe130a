#include "RaopPlist.h"

#include "PlistHandle.h"

namespace {
uint64_t readUint(plist_t dictionary, const char *key)
{
    plist_t node = plist_dict_get_item(dictionary, key);
    uint64_t value = 0;
    if (node && plist_get_node_type(node) == PLIST_UINT)
        plist_get_uint_val(node, &value);
    return value;
}
} // namespace

RaopStreamDescription raopReadStream(const std::string &body)
{
    RaopStreamDescription stream;
    if (body.empty() || body.size() > UINT32_MAX)
        return stream;
    plist_t root = nullptr;
    plist_from_bin(body.data(), uint32_t(body.size()), &root);
    PlistPtr owner(root);
    if (!root || plist_get_node_type(root) != PLIST_DICT)
        return stream;
    plist_t streams = plist_dict_get_item(root, "streams");
    if (!streams || plist_get_node_type(streams) != PLIST_ARRAY || plist_array_get_size(streams) < 1)
        return stream;
    plist_t first = plist_array_get_item(streams, 0);
    if (!first || plist_get_node_type(first) != PLIST_DICT)
        return stream;
    stream.type = readUint(first, "type");
    stream.dataPort = readUint(first, "dataPort");
    stream.controlPort = readUint(first, "controlPort");
    return stream;
}

std::string raopStreamsReply(uint64_t type, uint64_t dataPort, std::optional<uint64_t> controlPort)
{
    PlistPtr root(plist_new_dict());
    plist_t streams = plist_new_array();
    plist_t stream = plist_new_dict();
    plist_dict_set_item(stream, "type", plist_new_uint(type));
    plist_dict_set_item(stream, "dataPort", plist_new_uint(dataPort));
    if (controlPort)
        plist_dict_set_item(stream, "controlPort", plist_new_uint(*controlPort));
    plist_array_append_item(streams, stream);
    plist_dict_set_item(static_cast<plist_t>(root.get()), "streams", streams);
    return plistToBinary(static_cast<plist_t>(root.get()));
}
