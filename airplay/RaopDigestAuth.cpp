#include "RaopDigestAuth.h"

#include "RaopDigest.h"

#include <cstring>
#include <map>

namespace {
const char kRealm[] = "airplay";

// The name="value" items after "Digest", blanks around items ignored.
std::map<std::string, std::string> digestItems(const char *text)
{
    std::map<std::string, std::string> items;
    std::string rest(text);
    size_t pos = 0;
    while (pos < rest.size()) {
        while (pos < rest.size() && (rest[pos] == ' ' || rest[pos] == ','))
            ++pos;
        const size_t equals = rest.find('=', pos);
        if (equals == std::string::npos || equals + 1 >= rest.size() || rest[equals + 1] != '"')
            break;
        const size_t closing = rest.find('"', equals + 2);
        if (closing == std::string::npos)
            break;
        items.emplace(rest.substr(pos, equals - pos), rest.substr(equals + 2, closing - equals - 2));
        pos = closing + 1;
    }
    return items;
}
} // namespace

bool raopDigestIsValid(const char *authorization, const std::string &method, const std::string &uri,
                       const std::string &password, const std::string &nonce)
{
    if (!authorization || std::strncmp(authorization, "Digest", 6) != 0)
        return false;
    const auto items = digestItems(authorization + 6);
    for (const char *name : { "username", "realm", "nonce", "uri", "response" }) {
        if (!items.count(name))
            return false;
    }
    if (items.at("realm") != kRealm || items.at("nonce") != nonce || items.at("uri") != uri)
        return false;
    const std::string ha1 = raopMd5Hex(items.at("username") + ":" + kRealm + ":" + password);
    const std::string ha2 = raopMd5Hex(method + ":" + uri);
    return items.at("response") == raopMd5Hex(ha1 + ":" + nonce + ":" + ha2);
}

std::string raopDigestNonce(unsigned int tickMs)
{
    const uint8_t bytes[4] = { uint8_t(tickMs), uint8_t(tickMs >> 8), uint8_t(tickMs >> 16), uint8_t(tickMs >> 24) };
    return raopMd5Hex(bytes, sizeof bytes);
}
