/*
 * Drives QSVEncoderImpl through probing, parameter choice, header retrieval, encoding and
 * teardown, with the scripted Media SDK of FakeMfx in place of a driver. A test sets the statuses
 * and capabilities the fake shall answer with, calls init, and passes a picture to encodeDirect or
 * encodeConverted, depending on the direct flag that init reported. It then compares the caller's
 * buffers with the parameters, surface bytes and call counts the fake recorded. The fake's state
 * is shared by the whole process, so a test resets it first and scripts encode statuses before the
 * submission that is to consume them. Open sessions are counted there too, which is how leaks show
 * up.
 */
#include "FakeMfx.h"
#include "LogCapture.h"
#include "QSVEncoderImpl.h"
#include "TestEnv.h"
#include "VaapiFrameAllocator.h"

#include <QtTest>

#include <numeric>

namespace {

// The fake looks up the result of opening a session by the exact flag combination, so this key and
// plain MFX_IMPL_HARDWARE_ANY are two separate routes that can succeed or fail independently.
constexpr mfxIMPL ImplViaVaapi = MFX_IMPL_HARDWARE_ANY | MFX_IMPL_VIA_VAAPI;

// The tables below depend on these lengths: SPS and PPS are 8 bytes each, so a header needs 16,
// and the access unit is 9 bytes, one more than the smallest output buffer used in encodeStatuses.
// Change a length here and those rows have to change with it.
void scriptWorkingHardware()
{
    resetFakeMfx();
    fakeMfx().initResults[ImplViaVaapi] = MFX_ERR_NONE;
    fakeMfx().sps = { 0, 0, 0, 1, 0x67, 0x42, 0xC0, 0x1F };
    fakeMfx().pps = { 0, 0, 0, 1, 0x68, 0xCE, 0x3C, 0x80 };
    fakeMfx().accessUnit = { 0, 0, 0, 1, 0x65, 0x88, 0x84, 0x00, 0x33 };
}

// Bit rate and frame rate are fixed, and parameterChoice checks for the same 5242 and 25. The
// header fields keep their defaults, so a test that wants the header must set buffer, capacity and
// length pointer itself. Sizes are narrowed to 16 bits and have to stay below 65536.
QsvEncodeParams paramsFor(int sourceWidth, int sourceHeight, int encodedWidth, int encodedHeight, mfxU32 fourCC)
{
    QsvEncodeParams params;
    params.sourceWidth = mfxU16(sourceWidth);
    params.sourceHeight = mfxU16(sourceHeight);
    params.encodedWidth = mfxU16(encodedWidth);
    params.encodedHeight = mfxU16(encodedHeight);
    params.bitRateKbps = 5242;
    params.frameRate = 25;
    params.fourCC = fourCC;
    return params;
}

// With i * 7 alone the bytes would repeat every 256, and a 2880-pixel BGRA row is 11520 = 45 x 256
// bytes, so all rows would be equal and a misplaced one would go unnoticed. The i / 251 term
// breaks the period: byte 0 is 0 but byte 256 is 1.
std::vector<mfxU8> pattern(size_t bytes)
{
    std::vector<mfxU8> data(bytes);
    for (size_t i = 0; i < bytes; ++i)
        data[i] = mfxU8(i * 7 + i / 251);
    return data;
}

} // namespace

class TestQsvEncoderImpl : public QObject {
    Q_OBJECT

private slots:
    void probe_data()
    {
        QTest::addColumn<int>("vaapiInit");
        QTest::addColumn<int>("anyInit");
        QTest::addColumn<int>("minor");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<QString>("logLine");
        // A 0 opens the session and -3 is MFX_ERR_UNSUPPORTED. The log prefix tells which route
        // answered: dx1 for the VA-API session, dx3 for the plain hardware one that is tried after
        // it.
        QTest::newRow("VA-API session") << 0 << -3 << 35 << true << "dx1: 1.35";
        // An opened session is not enough: API version 1.25 is turned down on both routes where
        // 1.35 is accepted, and the version is logged in either case.
        QTest::newRow("refused version") << 0 << -3 << 25 << false << "dx1: 1.25";
        QTest::newRow("second route") << -3 << 0 << 35 << true << "dx3: 1.35";
        QTest::newRow("second route, refused version") << -3 << 0 << 25 << false << "dx3: 1.25";
        QTest::newRow("no hardware") << -3 << -3 << 35 << false << "Quick Sync not available";
    }
    void probe()
    {
        QFETCH(int, vaapiInit);
        QFETCH(int, anyInit);
        QFETCH(int, minor);
        QFETCH(bool, usable);
        QFETCH(QString, logLine);
        resetFakeMfx();
        fakeMfx().initResults[ImplViaVaapi] = mfxStatus(vaapiInit);
        fakeMfx().initResults[MFX_IMPL_HARDWARE_ANY] = mfxStatus(anyInit);
        fakeMfx().version.Minor = mfxU16(minor);
        LogCapture log;
        QSVEncoderImpl impl(fakeMfxApi());
        QCOMPARE(impl.isUsable(), usable);
        QVERIFY2(log.count(logLine) == 1, qPrintable(log.lines().join('\n')));
        // The probe must close whatever session it opened, also when it refuses the version.
        QCOMPARE(fakeMfx().openSessions, 0);
    }

    // What the encoder is told for each size and input format, and which input path follows.
    void parameterChoice_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("encoded");
        QTest::addColumn<bool>("askRgb4");
        QTest::addColumn<bool>("refuseRgb4");
        QTest::addColumn<bool>("expectRgb4");
        QTest::addColumn<int>("direct");
        QTest::addColumn<bool>("vpp");
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<QSize>("cropSize");
        // Frame sizes are rounded up to multiples of 16, so 720 = 45 x 16 stays as it is, while
        // 1080 becomes 1088 and 1620 becomes 1632. The crop height keeps the true number of rows.
        QTest::newRow("BGRA accepted") << QSize(1280, 720) << QSize(1280, 720) << true << false << true << 1 << false
                                       << QSize(1280, 720) << QSize(1280, 720);
        // Refused BGRA has two outcomes. At 1920 x 1080 the direct flag drops to 0 and the caller
        // has to convert the picture itself; in the large row below it stays 1, because the VPP
        // turns the BGRA into NV12.
        QTest::newRow("BGRA refused, small") << QSize(1920, 1080) << QSize(1920, 1080) << true << true << false << 0
                                             << false << QSize(1920, 1088) << QSize(1920, 1080);
        QTest::newRow("scaled, NV12") << QSize(2560, 1600) << QSize(1728, 1080) << false << false << false << 0
                                      << false << QSize(1728, 1088) << QSize(1728, 1080);
        // Here the crop is rounded as well: 1727 becomes 1728 = 27 x 64, so the encoder is told
        // one column more than the encoded size asked for.
        QTest::newRow("odd width") << QSize(1920, 1200) << QSize(1727, 1080) << false << false << false << 0 << false
                                   << QSize(1728, 1088) << QSize(1728, 1080);
        QTest::newRow("large, VPP") << QSize(2880, 1620) << QSize(2880, 1620) << true << true << false << 1 << true
                                    << QSize(2880, 1632) << QSize(2880, 1620);
    }
    void parameterChoice()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, encoded);
        QFETCH(bool, askRgb4);
        QFETCH(bool, refuseRgb4);
        QFETCH(bool, expectRgb4);
        QFETCH(int, direct);
        QFETCH(bool, vpp);
        QFETCH(QSize, frameSize);
        QFETCH(QSize, cropSize);
        scriptWorkingHardware();
        fakeMfx().refuseRgb4 = refuseRgb4;
        LogCapture log;
        QSVEncoderImpl impl(fakeMfxApi());
        // Neither 0 nor 1, so an init that leaves the flag unset fails the comparison.
        int directFlag = -1;
        const mfxU32 fourCC = askRgb4 ? MFX_FOURCC_RGB4 : MFX_FOURCC_NV12;
        QCOMPARE(impl.init(paramsFor(source.width(), source.height(), encoded.width(), encoded.height(), fourCC),
                     &directFlag),
            MFX_ERR_NONE);
        QCOMPARE(directFlag, direct);
        QCOMPARE(impl.isVppInUse(), vpp);
        // The message belongs to the fallback alone: asking for NV12 from the start, as the scaled
        // and odd-width rows do, must not log it.
        QCOMPARE(log.count(" switch to nv12"), askRgb4 && refuseRgb4 ? 1 : 0);
        QCOMPARE(fakeMfx().handleType, MFX_HANDLE_VA_DISPLAY);

        const mfxVideoParam &par = fakeMfx().encodeInitParams;
        QCOMPARE(par.mfx.FrameInfo.FourCC, expectRgb4 ? mfxU32(MFX_FOURCC_RGB4) : mfxU32(MFX_FOURCC_NV12));
        QCOMPARE(par.mfx.FrameInfo.ChromaFormat, expectRgb4 ? mfxU16(MFX_CHROMAFORMAT_YUV444)
                                                            : mfxU16(MFX_CHROMAFORMAT_YUV420));
        QCOMPARE(QSize(par.mfx.FrameInfo.Width, par.mfx.FrameInfo.Height), frameSize);
        QCOMPARE(QSize(par.mfx.FrameInfo.CropW, par.mfx.FrameInfo.CropH), cropSize);
        QCOMPARE(par.mfx.CodecId, mfxU32(MFX_CODEC_AVC));
        QCOMPARE(par.mfx.RateControlMethod, mfxU16(MFX_RATECONTROL_VBR));
        QCOMPARE(par.mfx.TargetKbps, mfxU16(5242));
        QCOMPARE(par.mfx.TargetUsage, mfxU16(MFX_TARGETUSAGE_BEST_SPEED));
        // A reference distance of 1 means no B-frames. Together with the single reference frame
        // and an async depth of 1, a picture can come out before the next one goes in, which
        // encodeDirect relies on when it returns the access unit of the picture it was just given.
        QCOMPARE(par.mfx.GopRefDist, mfxU16(1));
        QCOMPARE(par.mfx.GopOptFlag, mfxU16(MFX_GOP_STRICT));
        QCOMPARE(par.mfx.NumRefFrame, mfxU16(1));
        QCOMPARE(par.mfx.FrameInfo.FrameRateExtN, mfxU32(25));
        QCOMPARE(par.AsyncDepth, mfxU16(1));
        QCOMPARE(par.IOPattern, mfxU16(MFX_IOPATTERN_IN_SYSTEM_MEMORY));
        QCOMPARE(fakeMfx().count("vppInit"), vpp ? 1 : 0);
        // The VPP changes the format and not the size: BGRA enters at the source size and NV12
        // leaves at the encoded size, which are equal in the one row that gets here.
        if (vpp) {
            const mfxVideoParam &vppPar = fakeMfx().vppInitParams;
            QCOMPARE(vppPar.vpp.In.FourCC, mfxU32(MFX_FOURCC_RGB4));
            QCOMPARE(QSize(vppPar.vpp.In.CropW, vppPar.vpp.In.CropH), source);
            QCOMPARE(vppPar.vpp.Out.FourCC, mfxU32(MFX_FOURCC_NV12));
            QCOMPARE(QSize(vppPar.vpp.Out.CropW, vppPar.vpp.Out.CropH), encoded);
            QCOMPARE(vppPar.NumExtParam, mfxU16(1));
            // The parameters hold a pointer to this extension buffer, so it has to be alive still
            // after init has returned. It names four VPP algorithms that are to stay switched off.
            const auto *doNotUse = reinterpret_cast<const mfxExtVPPDoNotUse *>(vppPar.ExtParam[0]);
            QCOMPARE(doNotUse->NumAlg, mfxU32(4));
        }
    }

    void header_data()
    {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<bool>("copied");
        QTest::newRow("fits") << 1024 << true;
        // 8 bytes of SPS plus 8 of PPS fill the buffer to its last byte; one byte less and nothing
        // is copied.
        QTest::newRow("exactly") << 16 << true;
        QTest::newRow("too small") << 15 << false;
    }
    void header()
    {
        QFETCH(int, capacity);
        QFETCH(bool, copied);
        scriptWorkingHardware();
        QSVEncoderImpl impl(fakeMfxApi());
        std::vector<unsigned char> header(size_t(capacity) + 8, 0xEE);
        int headerLength = 0;
        QsvEncodeParams params = paramsFor(1280, 720, 1280, 720, MFX_FOURCC_RGB4);
        params.header = header.data();
        params.headerCapacity = capacity;
        params.headerLength = &headerLength;
        int direct = 0;
        // A header that does not fit does not fail init. The caller learns of it from the length
        // staying 0, unlike QSVEncoder::getHeader, which returns -1.
        QCOMPARE(impl.init(params, &direct), MFX_ERR_NONE);
        std::vector<mfxU8> expected = fakeMfx().sps;
        expected.insert(expected.end(), fakeMfx().pps.begin(), fakeMfx().pps.end());
        if (copied) {
            QCOMPARE(headerLength, int(expected.size()));
            QVERIFY(std::equal(expected.begin(), expected.end(), header.begin()));
        } else {
            QCOMPARE(headerLength, 0);
        }
        // The guard byte right behind the stated capacity has to survive in all three rows.
        QCOMPARE(header[size_t(capacity)], 0xEE);
    }

    // 100 x 50 is no multiple of 16 in either direction, so the surface is larger than the
    // picture. The bytes agree only if rows are copied one at a time to the surface's own pitch,
    // without the padding getting in between.
    void encodeDirectCopiesRowsAndAccessUnit()
    {
        scriptWorkingHardware();
        QSVEncoderImpl impl(fakeMfxApi());
        int direct = 0;
        QCOMPARE(impl.init(paramsFor(100, 50, 100, 50, MFX_FOURCC_RGB4), &direct), MFX_ERR_NONE);
        QCOMPARE(direct, 1);
        const std::vector<mfxU8> picture = pattern(100 * 50 * 4);
        std::vector<uint8_t> out(64, 0);
        int outLength = 0;
        QCOMPARE(impl.encodeDirect(picture.data(), out.data(), int(out.size()), &outLength), MFX_ERR_NONE);
        QCOMPARE(fakeMfx().encodedSurfaceBytes, picture);
        QCOMPARE(outLength, int(fakeMfx().accessUnit.size()));
        QVERIFY(std::equal(fakeMfx().accessUnit.begin(), fakeMfx().accessUnit.end(), out.begin()));
    }

    void encodeConvertedInterleavesChroma()
    {
        scriptWorkingHardware();
        QSVEncoderImpl impl(fakeMfxApi());
        // Starts at 1 so that init has to clear it: NV12 input obliges the caller to use
        // encodeConverted.
        int direct = 1;
        // 128 wide: already a multiple of 64, so the picture rows and the surface crop agree.
        QCOMPARE(impl.init(paramsFor(256, 64, 128, 32, MFX_FOURCC_NV12), &direct), MFX_ERR_NONE);
        QCOMPARE(direct, 0);
        const std::vector<mfxU8> y = pattern(128 * 32);
        std::vector<mfxU8> u(64 * 16, 0x11);
        std::vector<mfxU8> v(64 * 16, 0x99);
        std::vector<uint8_t> out(64, 0);
        int outLength = 0;
        QCOMPARE(impl.encodeConverted(y.data(), u.data(), v.data(), out.data(), int(out.size()), &outLength),
            MFX_ERR_NONE);
        const std::vector<mfxU8> &surface = fakeMfx().encodedSurfaceBytes;
        // 4096 bytes of luma are followed by 2048 of chroma: 16 rows of 128 bytes, each holding 64
        // U and 64 V samples.
        QCOMPARE(surface.size(), size_t(128 * 32 + 128 * 16));
        QVERIFY(std::equal(y.begin(), y.end(), surface.begin()));
        // NV12 stores chroma in pairs with U first, so swapped planes would show 0x99 at the even
        // offsets.
        for (size_t i = y.size(); i < surface.size(); i += 2) {
            QCOMPARE(surface[i], mfxU8(0x11));
            QCOMPARE(surface[i + 1], mfxU8(0x99));
        }
    }

    void encodeThroughVpp()
    {
        scriptWorkingHardware();
        fakeMfx().refuseRgb4 = true;
        // The first VPP submission answers busy, so the same picture must be submitted again. That
        // makes two calls for one picture, and the busy answer is not passed on to the caller.
        fakeMfx().vppStatuses = { MFX_WRN_DEVICE_BUSY };
        QSVEncoderImpl impl(fakeMfxApi());
        int direct = 0;
        QCOMPARE(impl.init(paramsFor(2880, 1620, 2880, 1620, MFX_FOURCC_RGB4), &direct), MFX_ERR_NONE);
        const std::vector<mfxU8> picture = pattern(2880 * 1620 * 4);
        std::vector<uint8_t> out(64, 0);
        int outLength = 0;
        QCOMPARE(impl.encodeDirect(picture.data(), out.data(), int(out.size()), &outLength), MFX_ERR_NONE);
        QCOMPARE(fakeMfx().count("vpp"), 2);
        QVERIFY(fakeMfx().vppInputBytes == picture);
        QCOMPARE(outLength, int(fakeMfx().accessUnit.size()));
    }

    // Surfaces in the device's video memory where it has some, else in system memory (said
    // once); the I/O patterns and the surface requests follow, and pictures get through either way.
    void surfaceMemory_data()
    {
        QTest::addColumn<bool>("videoMemory");
        QTest::addColumn<bool>("refuseRgb4");
        QTest::addColumn<int>("encodePattern");
        QTest::addColumn<int>("vppPattern");
        // The last column is 0 without a VPP, because its recorded parameters then stay as the
        // reset left them.
        QTest::newRow("system memory, direct") << false << false << int(MFX_IOPATTERN_IN_SYSTEM_MEMORY) << 0;
        QTest::newRow("system memory, through the VPP")
            << false << true << int(MFX_IOPATTERN_IN_SYSTEM_MEMORY)
            << int(MFX_IOPATTERN_IN_SYSTEM_MEMORY | MFX_IOPATTERN_OUT_SYSTEM_MEMORY);
        QTest::newRow("video memory, direct") << true << false << int(MFX_IOPATTERN_IN_VIDEO_MEMORY) << 0;
        QTest::newRow("video memory, through the VPP")
            << true << true << int(MFX_IOPATTERN_IN_VIDEO_MEMORY)
            << int(MFX_IOPATTERN_IN_VIDEO_MEMORY | MFX_IOPATTERN_OUT_VIDEO_MEMORY);
    }
    void surfaceMemory()
    {
        QFETCH(bool, videoMemory);
        QFETCH(bool, refuseRgb4);
        QFETCH(int, encodePattern);
        QFETCH(int, vppPattern);
        scriptWorkingHardware();
        fakeMfx().deviceHasVideoMemory = videoMemory;
        fakeMfx().refuseRgb4 = refuseRgb4;
        LogCapture log;
        QSVEncoderImpl impl(fakeMfxApi());
        int direct = 0;
        QCOMPARE(impl.init(paramsFor(2880, 1620, 2880, 1620, MFX_FOURCC_RGB4), &direct), MFX_ERR_NONE);
        QCOMPARE(impl.isInVideoMemory(), videoMemory);
        // Missing video memory is no error for init: status -3 is logged once and the surfaces
        // move to system memory.
        QCOMPARE(log.count(QStringLiteral("Quick Sync video memory: unsupported here, status -3")), videoMemory ? 0 : 1);
        QCOMPARE(int(fakeMfx().encodeInitParams.IOPattern), encodePattern);
        QCOMPARE(int(fakeMfx().vppInitParams.IOPattern), vppPattern);
        // Video-memory requests never ask for system memory; the pools come from that allocator.
        QCOMPARE(int(fakeMfx().videoMemoryRequestTypes.size()), videoMemory ? (refuseRgb4 ? 2 : 1) : 0);
        // One request is recorded on the direct path and two when the VPP stands in front of the
        // encoder.
        for (mfxU16 type : fakeMfx().videoMemoryRequestTypes)
            QCOMPARE(type & MFX_MEMTYPE_SYSTEM_MEMORY, 0);

        const std::vector<mfxU8> picture = pattern(2880 * 1620 * 4);
        std::vector<uint8_t> out(64, 0);
        int outLength = 0;
        QCOMPARE(impl.encodeDirect(picture.data(), out.data(), int(out.size()), &outLength), MFX_ERR_NONE);
        QCOMPARE(outLength, int(fakeMfx().accessUnit.size()));
        QVERIFY((refuseRgb4 ? fakeMfx().vppInputBytes : fakeMfx().encodedSurfaceBytes) == picture);
        impl.closeAll();
        QCOMPARE(fakeMfx().openSessions, 0);
    }

    // No render node or no VA-API driver: no device, and no video memory without a display.
    void vaapiWithoutDevice()
    {
        std::unique_ptr<FrameAllocator> allocator;
        // Needs no driver and therefore comes before the skip, which leaves the function on
        // machines with a render node.
        QCOMPARE(VaapiFrameAllocator::create(nullptr, &allocator), MFX_ERR_UNSUPPORTED);
        QVERIFY(!allocator);
        if (QFile::exists(QStringLiteral("/dev/dri")))
            QSKIP("this machine has render nodes; whether a VA-API driver answers depends on its hardware");
        scriptWorkingHardware();
        std::unique_ptr<HwDevice> device;
        QCOMPARE(createVaDevice(fakeMfxApi(), nullptr, &device), MFX_ERR_DEVICE_FAILED);
        QVERIFY(!device);
    }

    // What one submission answers and what the caller gets: statuses the sender must see.
    void encodeStatuses_data()
    {
        QTest::addColumn<QVector<int>>("statuses");
        QTest::addColumn<bool>("warningWithSync");
        QTest::addColumn<int>("syncResult");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("output");
        // An empty status list lets the submission succeed at once. Positive values are warnings
        // and negative ones errors, and the 9-byte access unit fits the 64-byte buffer.
        QTest::newRow("at once") << QVector<int> {} << false << 0 << 64 << 0 << true;
        // Status 2 is MFX_WRN_DEVICE_BUSY: the submission is repeated until it is taken, here at
        // the third try.
        QTest::newRow("busy, then done") << QVector<int> { 2, 2 } << false << 0 << 64 << 0 << true;
        // A warning that comes with a sync point still has output behind it, so it has to be
        // synchronised and delivered like a success.
        QTest::newRow("warning with sync point") << QVector<int> {} << true << 0 << 64 << 0 << true;
        // Status -10 is MFX_ERR_MORE_DATA. The encoder has kept the picture without giving output,
        // which the caller sees as success with length 0.
        QTest::newRow("picture held back") << QVector<int> { -10 } << false << 0 << 64 << 0 << false;
        QTest::newRow("device failed") << QVector<int> { -17 } << false << 0 << 64 << -17 << false;
        QTest::newRow("device lost") << QVector<int> { -13 } << false << 0 << 64 << -13 << false;
        QTest::newRow("sync failed") << QVector<int> {} << false << -1 << 64 << -1 << false;
        // 9 bytes do not fit into 8, so the result is MFX_ERR_NOT_ENOUGH_BUFFER, -5, and not even
        // a part of the access unit is written.
        QTest::newRow("larger than the buffer") << QVector<int> {} << false << 0 << 8 << -5 << false;
    }
    void encodeStatuses()
    {
        QFETCH(QVector<int>, statuses);
        QFETCH(bool, warningWithSync);
        QFETCH(int, syncResult);
        QFETCH(int, capacity);
        QFETCH(int, result);
        QFETCH(bool, output);
        scriptWorkingHardware();
        QSVEncoderImpl impl(fakeMfxApi());
        int direct = 0;
        QCOMPARE(impl.init(paramsFor(64, 32, 64, 32, MFX_FOURCC_RGB4), &direct), MFX_ERR_NONE);
        // Queued after init, so that they answer the submissions of the picture below.
        for (int status : statuses)
            fakeMfx().encodeStatuses.push_back(mfxStatus(status));
        fakeMfx().syncWithWarning = warningWithSync;
        fakeMfx().syncResult = mfxStatus(syncResult);
        const std::vector<mfxU8> picture = pattern(64 * 32 * 4);
        std::vector<uint8_t> out(size_t(capacity) + 16, 0xEE);
        int outLength = 0;
        QCOMPARE(int(impl.encodeDirect(picture.data(), out.data(), capacity, &outLength)), result);
        QCOMPARE(outLength, output ? int(fakeMfx().accessUnit.size()) : 0);
        QCOMPARE(out[size_t(capacity)], 0xEE);
        if (!output)
            QCOMPARE(out[0], 0xEE);
        // The next picture starts on an empty bitstream.
        fakeMfx().syncResult = MFX_ERR_NONE;
        // A failed sync or a too small buffer may leave data behind. If it were kept, this picture
        // would come out longer than the 9 bytes of its own access unit.
        std::vector<uint8_t> next(64, 0);
        int nextLength = 0;
        QCOMPARE(impl.encodeDirect(picture.data(), next.data(), int(next.size()), &nextLength), MFX_ERR_NONE);
        QCOMPARE(nextLength, int(fakeMfx().accessUnit.size()));
    }

    // A null picture is turned away before anything is submitted. MFX_ERR_MORE_DATA reaches the
    // caller here, whereas the same status from the hardware becomes 0 in encodeStatuses.
    void encodeWithoutPicture()
    {
        scriptWorkingHardware();
        QSVEncoderImpl impl(fakeMfxApi());
        int direct = 0;
        QCOMPARE(impl.init(paramsFor(64, 32, 64, 32, MFX_FOURCC_RGB4), &direct), MFX_ERR_NONE);
        std::vector<uint8_t> out(64, 0);
        int outLength = 0;
        QCOMPARE(impl.encodeDirect(nullptr, out.data(), int(out.size()), &outLength), MFX_ERR_MORE_DATA);
        QCOMPARE(fakeMfx().count("encode"), 0);
    }

    void initFailures_data()
    {
        QTest::addColumn<int>("deviceStatus");
        QTest::addColumn<int>("queryFailure");
        QTest::addColumn<int>("vppInit");
        QTest::addColumn<int>("encodeInit");
        QTest::addColumn<int>("bufferKB");
        QTest::addColumn<int>("result");
        // A failing device ends init with its own status, -17, while a device that merely lacks
        // video memory is accepted.
        QTest::newRow("no device") << -17 << 0 << 0 << 0 << 16 << -17;
        QTest::newRow("parameters refused twice") << 0 << -15 << 0 << 0 << 16 << -15;
        QTest::newRow("VPP refused") << 0 << 0 << -3 << 0 << 16 << -3;
        // Statuses 4 and 5 are the SDK's warnings for partial acceleration and adjusted
        // parameters. Init carries on and returns 0, so a caller can treat a nonzero result as
        // failure.
        QTest::newRow("VPP partly accelerated") << 0 << 0 << 4 << 0 << 16 << 0;
        QTest::newRow("encoder refused") << 0 << 0 << 0 << -14 << 16 << -14;
        QTest::newRow("encoder warning") << 0 << 0 << 0 << 5 << 16 << 0;
        // If the encoder reports a buffer size of 0 KB, no bitstream buffer can be made, and init
        // ends with MFX_ERR_MEMORY_ALLOC, -4.
        QTest::newRow("no bitstream size") << 0 << 0 << 0 << 0 << 0 << -4;
    }
    void initFailures()
    {
        QFETCH(int, deviceStatus);
        QFETCH(int, queryFailure);
        QFETCH(int, vppInit);
        QFETCH(int, encodeInit);
        QFETCH(int, bufferKB);
        QFETCH(int, result);
        scriptWorkingHardware();
        // Refused BGRA at 2880 x 1620 leads through the VPP, so that the VPP rows have something
        // to fail; on the direct path they would pass unnoticed.
        fakeMfx().refuseRgb4 = true;
        fakeMfx().deviceStatus = mfxStatus(deviceStatus);
        fakeMfx().queryFailure = mfxStatus(queryFailure);
        fakeMfx().vppInitResult = mfxStatus(vppInit);
        fakeMfx().encodeInitResult = mfxStatus(encodeInit);
        fakeMfx().bufferSizeKB = mfxU16(bufferKB);
        {
            QSVEncoderImpl impl(fakeMfxApi());
            int direct = 0;
            QCOMPARE(int(impl.init(paramsFor(2880, 1620, 2880, 1620, MFX_FOURCC_RGB4), &direct)), result);
            impl.closeAll();
            // However far init got, closeAll must return the session. The check after the block
            // repeats this once the destructor has run as well.
            QCOMPARE(fakeMfx().openSessions, 0);
        }
        QCOMPARE(fakeMfx().openSessions, 0);
    }

    void closeReleasesEverything()
    {
        scriptWorkingHardware();
        fakeMfx().refuseRgb4 = true;
        QSVEncoderImpl impl(fakeMfxApi());
        int direct = 0;
        QCOMPARE(impl.init(paramsFor(2880, 1620, 2880, 1620, MFX_FOURCC_RGB4), &direct), MFX_ERR_NONE);
        QCOMPARE(fakeMfx().openSessions, 1);
        impl.closeAll();
        QCOMPARE(fakeMfx().openSessions, 0);
        QCOMPARE(fakeMfx().count("encodeClose"), 1);
        QCOMPARE(fakeMfx().count("vppClose"), 1);
        // Closing twice is allowed: the second call finds nothing open and must not reach the SDK
        // again, so the counts stay at 1.
        impl.closeAll();
        QCOMPARE(fakeMfx().count("encodeClose"), 1);
        QCOMPARE(fakeMfx().openSessions, 0);
    }

    // The search returns the first surface whose Locked is 0. Locked is a counter, so 2 means in
    // use just as 1 does. With all three taken the answer is MFX_ERR_NOT_FOUND, which is negative
    // and cannot be mistaken for an index.
    void freeSurfaceSearch()
    {
        std::vector<mfxFrameSurface1> pool(3, mfxFrameSurface1 {});
        QCOMPARE(getFreeSurfaceIndex(pool), 0);
        pool[0].Data.Locked = 1;
        pool[1].Data.Locked = 2;
        QCOMPARE(getFreeSurfaceIndex(pool), 2);
        pool[2].Data.Locked = 1;
        QCOMPARE(getFreeSurfaceIndex(pool), int(MFX_ERR_NOT_FOUND));
    }
};

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestQsvEncoderImpl test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_qsvencoderimpl.moc"
