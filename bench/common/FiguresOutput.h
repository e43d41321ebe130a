#pragma once

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

// A benchmark's figures go to the standard output as it was at the start; the output of the
// program it drives, which reaches the benchmark's own, is dropped so that they stay readable.
// Returns the stream to print the figures to (the standard output where that cannot be done).
inline FILE *keepOnlyTheFigures()
{
    const int figures = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    if (figures < 0 || nowhere < 0)
        return stdout;
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    close(nowhere);
    return fdopen(figures, "w");
}
