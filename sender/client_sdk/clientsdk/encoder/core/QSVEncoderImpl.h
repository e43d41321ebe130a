#pragma once

#include "MfxApi.h"
#include "MfxSession.h"
#include "common_directx9.h"
#include "device_directx9.h"

#include <cstdint>
#include <memory>
#include <vector>

// What QSVEncoder asks of the media SDK encoder.
struct QsvEncodeParams {
    mfxU16 encodedWidth = 0;
    mfxU16 encodedHeight = 0;
    mfxU16 sourceWidth = 0;
    mfxU16 sourceHeight = 0;
    mfxU16 bitRateKbps = 0;
    mfxU16 frameRate = 0;
    mfxU16 frameRateDenominator = 1;
    mfxU16 targetUsage = MFX_TARGETUSAGE_BEST_SPEED;
    mfxU32 fourCC = MFX_FOURCC_RGB4;
    unsigned char *header = nullptr;
    int headerCapacity = 0;
    int *headerLength = nullptr;
};

// Owns the media SDK session, the encoder, the optional colour converter (VPP), the surface
// pools and the bitstream. Constructing it probes for a usable hardware implementation.
class QSVEncoderImpl {
public:
    explicit QSVEncoderImpl(const MfxApi &api = dispatcherMfxApi());
    ~QSVEncoderImpl();
    QSVEncoderImpl(const QSVEncoderImpl &) = delete;
    QSVEncoderImpl &operator=(const QSVEncoderImpl &) = delete;

    bool isUsable() const { return m_usable; }
    mfxIMPL implementation() const { return m_impl; }
    bool isVppInUse() const { return m_vppInUse; }
    bool isInVideoMemory() const { return m_allocator && m_allocator->isVideoMemory(); }

    // 0 when the encoder is ready; *directFlag tells whether encodeDirect takes the BGRA picture.
    mfxStatus init(QsvEncodeParams params, int *directFlag);
    // Negative: the encoder failed. *outputLength is set only when an access unit came out.
    mfxStatus encodeDirect(const uint8_t *bgra, uint8_t *output, int capacity, int *outputLength);
    mfxStatus encodeConverted(const uint8_t *y, const uint8_t *u, const uint8_t *v, uint8_t *output, int capacity,
        int *outputLength);
    void closeAll();

private:
    void probe();
    mfxStatus initializeSession();
    void chooseFrameAllocator();
    // Memory-type bits the encoder adds to each of its surface requests.
    mfxU16 requestMemoryType() const;
    void setEncodeParams(const QsvEncodeParams &params);
    void setVppParams(const QsvEncodeParams &params);
    mfxStatus allocEncodeSurfaces();
    mfxStatus allocVppSurfaces();
    mfxStatus readHeader(const QsvEncodeParams &params);
    mfxStatus allocBitstream();
    mfxStatus loadRgbFrame(mfxFrameSurface1 *surface, const uint8_t *bgra);
    mfxStatus loadYuvFrame(mfxFrameSurface1 *surface, const uint8_t *y, const uint8_t *u, const uint8_t *v);
    mfxStatus encodeThroughVpp(const uint8_t *bgra, uint8_t *output, int capacity, int *outputLength);
    mfxStatus encodeSurface(mfxFrameSurface1 *surface, uint8_t *output, int capacity, int *outputLength);
    mfxStatus takeBitstream(uint8_t *output, int capacity, int *outputLength);

    const MfxApi &m_api;
    MfxSession m_session;
    mfxIMPL m_impl = 0;
    mfxVersion m_version {};
    bool m_usable = false;

    std::unique_ptr<HwDevice> m_device;
    // Destroyed before the device whose memory it hands out.
    std::unique_ptr<FrameAllocator> m_allocator;
    bool m_sessionInitialised = false;
    bool m_vppInUse = false;

    mfxVideoParam m_encodeParams {};
    mfxVideoParam m_vppParams {};
    mfxExtVPPDoNotUse m_doNotUse {};
    mfxU32 m_doNotUseAlgorithms[4] {};
    mfxExtBuffer *m_vppExtensions[1] {};

    mfxFrameAllocResponse m_encodeResponse {};
    mfxFrameAllocResponse m_vppInResponse {};
    std::vector<mfxFrameSurface1> m_encodeSurfaces;
    std::vector<mfxFrameSurface1> m_vppInSurfaces;

    mfxU8 m_sps[100] {};
    mfxU8 m_pps[100] {};
    mfxU16 m_spsLength = 0;
    mfxU16 m_ppsLength = 0;

    std::vector<mfxU8> m_bitstreamData;
    mfxBitstream m_bitstream {};
    mfxSyncPoint m_syncPoint = nullptr;
    mfxSyncPoint m_vppSyncPoint = nullptr;
};

// First free surface of a pool (lock count 0), or MFX_ERR_NOT_FOUND.
int getFreeSurfaceIndex(const std::vector<mfxFrameSurface1> &pool);
