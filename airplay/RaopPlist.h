#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Binary property lists of SETUP and TEARDOWN bodies: {"streams": [{"type": ..., ...}]}.
struct RaopStreamDescription {
    uint64_t type = 0;
    uint64_t dataPort = 0;
    uint64_t controlPort = 0;
};

// Of the first dictionary in "streams"; all zero when the body is no such property list.
RaopStreamDescription raopReadStream(const std::string &body);

// The binary property list {"streams": [{"type": type, "dataPort": ..., ["controlPort": ...]}]}.
std::string raopStreamsReply(uint64_t type, uint64_t dataPort, std::optional<uint64_t> controlPort);
