#pragma once

#include <mfxdefs.h>
#include <mfxsession.h>

struct MfxApi;

// Writes a media SDK status to standard output (never to the levelled log), with the place
// that saw it.
void printMfxStatus(mfxStatus status, const char *file, int line);
#define MFX_PRINT_STATUS(status) printMfxStatus((status), __FILE__, __LINE__)

// Text of a known negative status, null for any other value.
const char *mfxStatusText(mfxStatus status);

// Index of the adapter the session's implementation runs on (0 for the first hardware one).
int getQuickSyncAdapter(const MfxApi &api, mfxSession session);

inline mfxU16 alignUp16(int value)
{
    return static_cast<mfxU16>((value + 15) & ~15);
}

inline mfxU16 alignUp64(int value)
{
    return static_cast<mfxU16>((value + 63) & ~63);
}
