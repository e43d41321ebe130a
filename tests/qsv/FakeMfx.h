#pragma once

#include "MfxApi.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

// A scripted media SDK: the statuses each call answers, and what the encoder handed it.
struct FakeMfx {
    // script
    std::map<mfxIMPL, mfxStatus> initResults;
    mfxVersion version { { 35, 1 } };
    bool refuseRgb4 = false;
    mfxStatus queryFailure = MFX_ERR_NONE; // answered to every query once RGB4 is out of the way
    mfxStatus deviceStatus = MFX_ERR_NONE;
    bool deviceHasVideoMemory = false; // the device hands out a video-memory allocator
    mfxStatus encodeInitResult = MFX_ERR_NONE;
    mfxStatus vppInitResult = MFX_ERR_NONE;
    mfxU16 encodeSuggested = 2;
    mfxU16 vppInSuggested = 3;
    mfxU16 vppOutSuggested = 2;
    mfxU16 bufferSizeKB = 16;
    std::vector<mfxU8> sps;
    std::vector<mfxU8> pps;
    std::deque<mfxStatus> encodeStatuses; // answered first, in order; then success
    int framesBeforeFailure = -1;         // after that many access units every encode fails
    mfxStatus failureStatus = MFX_ERR_DEVICE_LOST;
    bool syncWithWarning = false;         // a warning status that still brings a sync point
    std::deque<mfxStatus> vppStatuses;
    mfxStatus syncResult = MFX_ERR_NONE;
    std::vector<mfxU8> accessUnit;

    // record
    std::vector<std::string> calls;
    int openSessions = 0;
    mfxFrameAllocator *allocator = nullptr;
    mfxVideoParam encodeInitParams {};
    mfxVideoParam vppInitParams {};
    mfxHandleType handleType {};
    std::vector<mfxU16> videoMemoryRequestTypes; // surface requests the video-memory allocator got
    std::vector<mfxU8> encodedSurfaceBytes; // picture area of the last surface given to the encoder
    std::vector<mfxU8> vppInputBytes;

    int count(const std::string &call) const;
};

FakeMfx &fakeMfx();
void resetFakeMfx();
const MfxApi &fakeMfxApi();
