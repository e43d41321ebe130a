// Creates a shared-memory block and holds it until killed, the way a running instance
// holds its blocks. Usage: shm_holder KEY [COPY_HOLD_MS]
//
// With COPY_HOLD_MS, a copy of this process made after the block is attached keeps the
// attachment for that long after this process has ended, and then lets it go. The system
// then names only ended processes for a block that is still attached, which is what it
// shows for a killed process whose memory it has not released yet.
//
// Prints the copy's process id (0 without a copy) once the block is held.
#include <QSharedMemory>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace {

[[noreturn]] void holdAfterParentEnds(pid_t parent, int holdMs)
{
    ::close(STDOUT_FILENO);
    ::close(STDERR_FILENO);
    while (::getppid() == parent)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
    ::_exit(0);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    QSharedMemory block(QString::fromLocal8Bit(argv[1]));
    if (!block.create(1)) {
        std::fprintf(stderr, "shm_holder: %s\n", qPrintable(block.errorString()));
        return 1;
    }
    pid_t copy = 0;
    if (argc > 2) {
        const pid_t self = ::getpid();
        copy = ::fork();
        if (copy == 0)
            holdAfterParentEnds(self, std::atoi(argv[2]));
    }
    std::printf("%d\n", int(copy));
    std::fflush(stdout);
    for (;;)
        ::pause();
}
