/*
 * Rebuilds the call stack of one crashed thread from a saved dump with libdwfl. crashStack first
 * reports the files in the dump's memory map as modules, then attaches callbacks that supply the
 * thread id, its registers and its copied stack. libdwfl unwinds from these and calls onFrame for
 * each frame, which looks it up through describe and stores it. One WalkState carries the dump in
 * and the frames out, and serves a single walk.
 */
#include "CrashDump.h"

#include <QFileInfo>
#include <QSet>

#include <elfutils/libdwfl.h>

#include <cxxabi.h>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace corvane::platform {

namespace {

const int kMaxFrames = 1024;

struct WalkState {
    const CrashDump *dump;
    bool threadGiven = false;
    QList<CrashFrame> frames;
};

pid_t nextThread(Dwfl *, void *arg, void **threadArg)
{
    auto *state = static_cast<WalkState *>(arg);
    // libdwfl asks for threads until it gets 0, so the second call ends the list.
    if (state->threadGiven)
        return 0;
    state->threadGiven = true;
    *threadArg = state;
    return pid_t(state->dump->tid);
}

// Only the copied stack is known memory; the unwinder reads nothing else.
bool memoryRead(Dwfl *, Dwarf_Addr address, Dwarf_Word *result, void *arg)
{
    const CrashDump *dump = static_cast<WalkState *>(arg)->dump;
    // The whole 8-byte word must lie inside the copy: with 0x1000 bytes from 0x7000, the last
    // readable address is 0x7ff8.
    if (address < dump->stackStart || address + sizeof(Dwarf_Word) > dump->stackStart + quint64(dump->stack.size()))
        return false;
    std::memcpy(result, dump->stack.constData() + (address - dump->stackStart), sizeof(Dwarf_Word));
    return true;
}

bool setInitialRegisters(Dwfl_Thread *thread, void *arg)
{
    const QVector<quint64> &registers = static_cast<WalkState *>(arg)->dump->registers;
    // Entry 0 is handed over as DWARF register 0, so the dump must hold the registers in DWARF
    // order.
    QVector<Dwarf_Word> words(registers.begin(), registers.end());
    return dwfl_thread_state_registers(thread, 0, unsigned(words.size()), words.constData());
}

QString demangled(const char *name)
{
    int status = 0;
    // The demangler returns a malloc buffer, hence free. A name it rejects, such as main, is
    // returned unchanged.
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return QString::fromUtf8(status == 0 && plain ? plain.get() : name);
}

// An address outside every module gives an empty frame, which still keeps its place in the stack.
CrashFrame describe(Dwfl *dwfl, Dwarf_Addr pc)
{
    CrashFrame frame;
    Dwfl_Module *module = dwfl_addrmodule(dwfl, pc);
    if (!module)
        return frame;
    const char *moduleName = dwfl_module_info(module, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (moduleName)
        frame.module = QFileInfo(QString::fromUtf8(moduleName)).fileName().left(1023);
    if (const char *function = dwfl_module_addrname(module, pc))
        frame.function = demangled(function).left(1023);
    if (Dwfl_Line *line = dwfl_module_getsrc(module, pc)) {
        int lineNumber = 0;
        if (const char *file = dwfl_lineinfo(line, nullptr, &lineNumber, nullptr, nullptr, nullptr)) {
            frame.file = QString::fromUtf8(file).left(1023);
            frame.line = QString::number(lineNumber);
        }
    }
    return frame;
}

int onFrame(Dwfl_Frame *state, void *arg)
{
    auto *walk = static_cast<WalkState *>(arg);
    Dwarf_Addr pc = 0;
    bool isActivation = false;
    if (!dwfl_frame_pc(state, &pc, &isActivation) || pc == 0)
        return DWARF_CB_ABORT;
    // A return address points behind its call; look up the call itself.
    const Dwarf_Addr lookup = isActivation ? pc : pc - 1;
    walk->frames.append(describe(dwfl_thread_dwfl(dwfl_frame_thread(state)), lookup));
    // Aborting stops the walk but loses nothing: the frames appended so far stay in the state.
    return walk->frames.size() >= kMaxFrames ? DWARF_CB_ABORT : DWARF_CB_OK;
}

// Reports each file mapped with offset 0 as a module loaded at that address.
void reportModules(Dwfl *dwfl, const QByteArray &maps)
{
    QSet<QByteArray> reported;
    for (const QByteArray &line : maps.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || !fields.at(5).startsWith('/') || fields.at(2).toULongLong(nullptr, 16) != 0)
            continue;
        // Taken from the raw line, because the split cuts a path at its first space: "/opt/my
        // app/x.so" would become "/opt/my".
        const QByteArray path = line.mid(line.indexOf(fields.at(5)));
        if (reported.contains(path))
            continue;
        reported.insert(path);
        const Dwarf_Addr base = fields.at(0).split('-').value(0).toULongLong(nullptr, 16);
        dwfl_report_elf(dwfl, path.constData(), path.constData(), -1, base, false);
    }
}

} // namespace

QList<CrashFrame> crashStack(const CrashDump &dump)
{
    // Static, like the callback tables, because libdwfl keeps pointers to them instead of copies.
    static char *debugInfoPath = nullptr;
    static const Dwfl_Callbacks callbacks = { nullptr, dwfl_standard_find_debuginfo, dwfl_offline_section_address,
                                              &debugInfoPath };
    static const Dwfl_Thread_Callbacks threadCallbacks = { nextThread, nullptr, memoryRead, setInitialRegisters,
                                                           nullptr, nullptr };
    WalkState state { &dump, false, {} };
    if (dump.registers.isEmpty())
        return state.frames;

    std::unique_ptr<Dwfl, decltype(&dwfl_end)> dwfl(dwfl_begin(&callbacks), &dwfl_end);
    if (!dwfl)
        return state.frames;
    dwfl_report_begin(dwfl.get());
    reportModules(dwfl.get(), dump.maps);
    dwfl_report_end(dwfl.get(), nullptr, nullptr);

    // With no ELF given, libdwfl learns the architecture from the reported modules, so they must
    // be complete before this call.
    if (dwfl_attach_state(dwfl.get(), nullptr, pid_t(dump.pid), &threadCallbacks, &state))
        dwfl_getthread_frames(dwfl.get(), pid_t(dump.tid), onFrame, &state);
    return state.frames;
}

} // namespace corvane::platform
