#pragma once

// User agent the sender names in every control-session request.
inline constexpr const char *kSenderUserAgent = "Plovex (Plovex 1.0)";
