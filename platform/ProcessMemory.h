#pragma once

namespace corvane::platform {

// Keeps the process on ordinary memory pages. Libraries that ask for huge pages on their
// large buffers (the H.264 coder does for each thread's output buffer) otherwise hold 2 MB
// of memory for each such buffer however little of it they write. Process-wide; repeating
// it does no harm.
void avoidHugePages();

} // namespace corvane::platform
