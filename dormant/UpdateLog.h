#pragma once

// The updater's log call: printf-style, at most 4095 characters (longer text is cut), one
// Debug line of the process log. Text from the network goes in as a "%s" argument, never
// as the format.
void updateLog(const char *format, ...) __attribute__((format(printf, 1, 2)));
