#pragma once

#include <string>

// RFC 2617 digest check (no qop) of an "Authorization" header against realm "airplay",
// the connection's nonce and the request's method and URL.
bool raopDigestIsValid(const char *authorization, const std::string &method, const std::string &uri,
                       const std::string &password, const std::string &nonce);

// The digest nonce of a new connection: MD5 of the 4 bytes of a millisecond tick count.
std::string raopDigestNonce(unsigned int tickMs);
