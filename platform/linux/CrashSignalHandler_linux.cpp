// The crash handler. Everything reached from onFatalSignal must be async-signal-safe:
// plain system calls on static buffers, no allocation, no locks, no Qt.
#include "CrashDump.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

extern char **environ;

namespace corvane::platform {

namespace {

// The default action of each of these ends the process, which onFatalSignal relies on when it
// raises the signal again.
const int kFatalSignals[] = { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS };
const size_t kAltStackBytes = 256 * 1024;
const size_t kMapsBytes = 1024 * 1024;
const unsigned long kMaxStackCopy = 256 * 1024;

// The handler's own stack, since after a stack overflow the normal one has no room left for it.
alignas(16) char gAltStack[kAltStackBytes];
char gMaps[kMapsBytes];
char gDumpFolder[1024];
char gDumpPath[1200];
char gReporterArgument[64];
std::atomic<int> gUtcOffsetSeconds { 0 };
std::atomic<bool> gFolderSet { false };
// Set by the first fatal signal and never cleared, so at most one dump is written per process.
std::atomic<bool> gHandling { false };

// Small formatting over a file descriptor.
struct SafeWriter {
    int fd;
    void bytes(const void *data, size_t length)
    {
        const char *p = static_cast<const char *>(data);
        while (length > 0) {
            // The raw system call, not write(): the stack is copied as plain memory, padding
            // no object owns included, which a checked write() would take for a bad read.
            const ssize_t n = static_cast<ssize_t>(::syscall(SYS_write, fd, p, length));
            // An interrupted write is repeated and a short one continued; any other failure gives
            // up silently and the dump stays shorter.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            p += n;
            length -= size_t(n);
        }
    }
    void text(const char *s) { bytes(s, std::strlen(s)); }
    void dec(long long value)
    {
        char buffer[24];
        int i = sizeof(buffer);
        const bool negative = value < 0;
        // Negated as unsigned, because the lowest long long has no positive counterpart. Its 19
        // digits and sign fit the buffer.
        unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
        do {
            buffer[--i] = char('0' + v % 10);
            v /= 10;
        } while (v != 0);
        if (negative)
            buffer[--i] = '-';
        bytes(buffer + i, sizeof(buffer) - size_t(i));
    }
    // Writes 16 digits with leading zeros: 255 becomes 00000000000000ff.
    void hex(unsigned long long value)
    {
        char buffer[16];
        for (int i = 15; i >= 0; --i) {
            buffer[i] = "0123456789abcdef"[value & 0xf];
            value >>= 4;
        }
        bytes(buffer, sizeof(buffer));
    }
};

// target must already hold a terminated string, so callers empty it first. Text that does not fit
// in size is cut, and the result stays terminated.
void appendText(char *target, size_t size, const char *text)
{
    const size_t used = std::strlen(target);
    size_t i = 0;
    while (text[i] && used + i + 1 < size) {
        target[used + i] = text[i];
        ++i;
    }
    target[used + i] = '\0';
}

// Writes exactly width digits, padded with zeros (7 at width 2 gives 07); higher digits are
// dropped. value must not be negative and width must stay below 16.
void appendNumber(char *target, size_t size, long value, int width)
{
    char digits[16];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = char('0' + value % 10);
        value /= 10;
    }
    digits[width] = '\0';
    appendText(target, size, digits);
}

// Local time without localtime(): the offset was taken when the folder was set.
void appendLocalTime(char *target, size_t size)
{
    const long long seconds = static_cast<long long>(time(nullptr)) + gUtcOffsetSeconds.load();
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    // Division rounds towards zero, so a time before 1970 leaves a negative rest: -1 second
    // becomes day -1, second 86399.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Civil date from days since 1970-01-01 (proleptic Gregorian).
    days += 719468;
    // The shift above makes day 0 the 1st of March of year 0, which puts the leap day at the end
    // of a year. An era is 400 years or 146097 days. Day 11017 since 1970 becomes 730485, exactly
    // 5 eras, and comes out as 2000-03-01.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months counted from March as 0; each run of five months from there has 153 days.
    const long long mp = (5 * dayOfYear + 2) / 153;
    const long day = long(dayOfYear - (153 * mp + 2) / 5 + 1);
    // 10 and 11 are January and February, which belong to the next civil year, hence the 1 added
    // to year.
    const long month = long(mp < 10 ? mp + 3 : mp - 9);
    const long year = long(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    appendNumber(target, size, year, 4);
    appendText(target, size, "-");
    appendNumber(target, size, month, 2);
    appendText(target, size, "-");
    appendNumber(target, size, day, 2);
    appendText(target, size, " ");
    appendNumber(target, size, long(rest / 3600), 2);
    appendText(target, size, "-");
    appendNumber(target, size, long(rest / 60 % 60), 2);
    appendText(target, size, "-");
    appendNumber(target, size, long(rest % 60), 2);
}

// Fills gMaps and returns the length. The text is not terminated, and what exceeds the buffer is
// left out.
size_t readMaps()
{
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    size_t used = 0;
    while (used < kMapsBytes) {
        // One read may return only part of the list, so reading goes on until it gives 0.
        const ssize_t n = ::read(fd, gMaps + used, kMapsBytes - used);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        used += size_t(n);
    }
    ::close(fd);
    return used;
}

// Reads lower-case hex digits and leaves p on the first other character; 0 when there is no digit.
unsigned long parseHex(const char *&p, const char *end)
{
    unsigned long value = 0;
    for (; p < end; ++p) {
        const char c = *p;
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0)
            break;
        value = value * 16 + unsigned(digit);
    }
    return value;
}

// The stretch of mapped stack to copy for a stack pointer: from the pointer to the end
// of its mapping. A pointer that ran off the stack (an overflow) lies below any mapping;
// then the mapping right above it is copied, which holds the frames that led there.
bool stackRange(size_t mapsBytes, unsigned long sp, unsigned long *from, unsigned long *to)
{
    const unsigned long kOverflowReach = 1024 * 1024;
    const char *p = gMaps;
    const char *end = gMaps + mapsBytes;
    while (p < end) {
        const unsigned long start = parseHex(p, end);
        if (p < end && *p == '-')
            ++p;
        const unsigned long stop = parseHex(p, end);
        if (sp >= start && sp < stop) {
            *from = sp;
            *to = stop;
            return true;
        }
        // The list is in ascending order, so the first mapping above sp is the nearest. With sp
        // 0x7ff000 and a mapping starting at 0x800000 the gap is 0x1000, within reach, and the
        // copy starts at 0x800000.
        if (start > sp && start - sp <= kOverflowReach) {
            *from = start;
            *to = stop;
            return true;
        }
        while (p < end && *p != '\n')
            ++p;
        ++p;
    }
    return false;
}

void writeRegisters(SafeWriter &out, const ucontext_t *context)
{
#if defined(__x86_64__)
    const greg_t *g = context->uc_mcontext.gregs;
    // The dump carries no register names, so the position alone identifies a value. The order is
    // the DWARF numbering of x86-64, with RIP in the place of the return address; the count
    // written below must match it.
    const int order[] = { REG_RAX, REG_RDX, REG_RCX, REG_RBX, REG_RSI, REG_RDI, REG_RBP, REG_RSP, REG_R8,
                          REG_R9,  REG_R10, REG_R11, REG_R12, REG_R13, REG_R14, REG_R15, REG_RIP };
    out.text("registers 17\n");
    for (int reg : order) {
        out.hex(static_cast<unsigned long long>(g[reg]));
        out.text("\n");
    }
#else
    (void)context;
    out.text("registers 0\n");
#endif
}

unsigned long stackPointer(const ucontext_t *context)
{
#if defined(__x86_64__)
    return static_cast<unsigned long>(context->uc_mcontext.gregs[REG_RSP]);
#else
    (void)context;
    // 0 makes writeDump record an empty stack.
    return 0;
#endif
}

void writeDump(int signal, const siginfo_t *info, const ucontext_t *context)
{
    // Readable by the owner only, as the dump contains raw process memory.
    const int fd = ::open(gDumpPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    SafeWriter out { fd };
    out.text("CORVANE-CRASH-DUMP 1\nsignal ");
    out.dec(signal);
    out.text("\ncode ");
    out.dec(info ? info->si_code : 0);
    out.text("\naddress ");
    out.hex(info ? reinterpret_cast<unsigned long long>(info->si_addr) : 0);
    out.text("\npid ");
    out.dec(getpid());
    out.text("\ntid ");
    out.dec(static_cast<long long>(syscall(SYS_gettid)));
    out.text("\n");
    writeRegisters(out, context);

    // Must come before stackRange, which searches gMaps.
    const size_t mapsBytes = readMaps();
    unsigned long from = 0;
    unsigned long to = 0;
    const unsigned long sp = stackPointer(context);
    if (!sp || !stackRange(mapsBytes, sp, &from, &to))
        from = to = 0;
    // The stack grows downwards, so cutting at the upper end keeps the most recent frames: of a 1
    // MiB stretch the 262144 bytes nearest the stack pointer remain.
    const unsigned long length = to - from > kMaxStackCopy ? kMaxStackCopy : to - from;
    // The length goes ahead of the raw bytes, since these may contain line ends themselves.
    out.text("stack ");
    out.hex(from);
    out.text(" ");
    out.dec(static_cast<long long>(length));
    out.text("\n");
    // The kernel copies from our memory: an unreadable page fails the write, not us.
    out.bytes(reinterpret_cast<const void *>(from), length);
    out.text("\nmaps\n");
    out.bytes(gMaps, mapsBytes);
    ::close(fd);
}

// Starts this same executable again with the reporter argument and the dump path, so that the dump
// is handled in a fresh process instead of the crashed one.
void runReporter()
{
    char *const argv[] = { const_cast<char *>("CorvaneCastClient"), gReporterArgument, gDumpPath, nullptr };
    // The raw call skips the fork handlers and locks of the C library's fork(), which the crashed
    // thread may have been holding.
    const pid_t child = static_cast<pid_t>(syscall(SYS_fork));
    if (child == 0) {
        ::execve("/proc/self/exe", argv, environ);
        ::_exit(127);
    }
    if (child < 0)
        return;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

void onFatalSignal(int signal, siginfo_t *info, void *context)
{
    // exchange lets exactly one thread through.
    if (gHandling.exchange(true)) {
        // Another thread is reporting; the process ends when it is done.
        for (;;)
            ::pause();
    }
    if (gFolderSet.load()) {
        gDumpPath[0] = '\0';
        appendText(gDumpPath, sizeof(gDumpPath), gDumpFolder);
        appendText(gDumpPath, sizeof(gDumpPath), "/Corvane Cast_");
        appendLocalTime(gDumpPath, sizeof(gDumpPath));
        appendText(gDumpPath, sizeof(gDumpPath), ".dmp");
        writeDump(signal, info, static_cast<const ucontext_t *>(context));
        runReporter();
    }
    // The signal is blocked while its handler runs, so the raised one takes effect on return, now
    // with the default action. The process thus ends by the original signal, and its parent sees
    // that.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

} // namespace

void installCrashHandlers(const char *reporterArgument)
{
    gReporterArgument[0] = '\0';
    appendText(gReporterArgument, sizeof(gReporterArgument), reporterArgument);

    stack_t altStack {};
    // An alternate stack belongs to the thread that registers it, here the caller.
    altStack.ss_sp = gAltStack;
    altStack.ss_size = kAltStackBytes;
    ::sigaltstack(&altStack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    // SA_SIGINFO passes the handler the fault address and registers; SA_ONSTACK moves it to the
    // alternate stack.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kFatalSignals)
        ::sigaction(signal, &action, nullptr);
}

void setCrashDumpFolder(const QByteArray &folder, int utcOffsetSeconds)
{
    // Lowered while the path changes, so a crash on another thread in between does not use a
    // half-written folder. Raised last, once path and offset are both in place.
    gFolderSet.store(false);
    gDumpFolder[0] = '\0';
    appendText(gDumpFolder, sizeof(gDumpFolder), folder.constData());
    gUtcOffsetSeconds.store(utcOffsetSeconds);
    gFolderSet.store(true);
}

} // namespace corvane::platform
