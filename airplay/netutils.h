#pragma once

#include "UniqueFd.h"

#include <cstdint>
#include <string>
#include <vector>

struct sockaddr;

// Socket routines shared by the control server, the audio session and the data server.

// A socket bound to any local address and *port (0: any free one); *port gets the bound
// port. An invalid descriptor on failure, with errno kept.
corvane::platform::UniqueFd netutilsOpenBoundSocket(unsigned short *port, bool ipv6, bool udp);

// 4 bytes for IPv4 (also for an IPv4-mapped IPv6 address), 16 for IPv6, none otherwise.
std::vector<uint8_t> netutilsAddressBytes(const sockaddr *address);

// "%d.%d.%d.%d" of the first four address bytes (zeros when there are fewer).
std::string netutilsIpv4Text(const std::vector<uint8_t> &address);

// accept() failures that say nothing about the listening socket: a client that gave up,
// a signal, a short resource pinch. The server keeps serving after these.
bool netutilsIsTransientAcceptError(int error);

// Writes all bytes; false when send fails.
bool netutilsSendAll(int fd, const uint8_t *data, size_t length);
