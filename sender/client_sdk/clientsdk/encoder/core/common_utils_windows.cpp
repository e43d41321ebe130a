/*
 * Reports media SDK statuses on standard output and maps a session's implementation to an adapter
 * index. printMfxStatus asks mfxStatusText for a description and falls back to the bare number
 * when there is none.
 */
#include "common_utils_windows.h"

#include "MfxApi.h"

#include <cstdio>

const char *mfxStatusText(mfxStatus status)
{
    static const char *const texts[] = {
        "Unknown error:",
        "Null pointer.  Check filename/path + permissions?",
        "Unsupported feature/library load error.",
        "Could not allocate memory.",
        "Insufficient IO buffers.",
        "Invalid handle.",
        "Memory lock failure.",
        "Function called before initialization.",
        "Specified object not found.",
        "More input data expected.",
        "More output surfaces expected.",
        "Operation aborted.",
        "HW device lost.",
        "Incompatible video parameters.",
        "Invalid video parameters.",
        "Undefined behavior.",
        "Device operation failure.",
        "More bitstream data expected.",
        "Incompatible audio parameters.",
        "Invalid audio parameters.",
    };
    // The table follows the numeric order of the errors: -1 gives index 0, -2 gives index 1. Zero
    // and positive warnings give a negative index and are rejected below, as are errors past the
    // table's end.
    const int index = -static_cast<int>(status) - 1;
    if (index < 0 || index >= static_cast<int>(sizeof(texts) / sizeof(texts[0])))
        return nullptr;
    return texts[index];
}

void printMfxStatus(mfxStatus status, const char *file, int line)
{
    if (status == MFX_ERR_NONE) {
        std::printf("\n No error.\n");
    } else if (const char *text = mfxStatusText(status)) {
        std::printf("\n %s %s %d\n", text, file, line);
    } else {
        std::printf("Error code %d,\t%s\t%d\n\n", static_cast<int>(status), file, line);
    }
    std::fflush(stdout);
}

int getQuickSyncAdapter(const MfxApi &api, mfxSession session)
{
    // Stays 0 if the query writes nothing, which the switch maps to adapter 0.
    mfxIMPL impl = 0;
    api.queryImpl(session, &impl);
    // The base type leaves out the acceleration-API flags, which would otherwise keep these cases
    // from matching.
    switch (MFX_IMPL_BASETYPE(impl)) {
    case MFX_IMPL_HARDWARE2:
        return 1;
    case MFX_IMPL_HARDWARE3:
        return 2;
    case MFX_IMPL_HARDWARE4:
        return 3;
    default:
        return 0;
    }
}
