#pragma once

// The program version named in the start banner and in crash reports.
inline constexpr const char *kClientVersion = "1.2.0310";
