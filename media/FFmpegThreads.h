#pragma once

// Slice threads for an FFmpeg codec context, on the CPUs this process may run on: at least
// one, at most four.
int ffmpegSliceThreads();
