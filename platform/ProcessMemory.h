#pragma once

namespace corvane::platform {

// Keeps the process on ordinary memory pages. Libraries that ask for huge pages on their
// large buffers (the H.264 coder does for each thread's output buffer) otherwise hold 2 MB
// of memory for each such buffer however little of it they write. Process-wide; repeating
// it does no harm.
void avoidHugePages();

// Large blocks (pictures, the coder's frames) are mapped on their own and go back to the
// system as soon as they are freed, whichever thread frees them. Left alone, the allocator
// raises its threshold for that to the size of every large block freed, so from the second
// cast on the pictures of a cast land in the heaps of the threads that made them and stay
// there after the cast, one heap per thread that came and went. Process-wide; called first
// thing in main.
void returnLargeBlocksWhenFreed();

} // namespace corvane::platform
