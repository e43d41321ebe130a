// Judges a received stream: splits it into access units, decodes each, reads the scene
// tick from its time code and, for every n-th picture, the PSNR against the scene.
//   cast_probe --stream FILE --framing annexb|mirror --kind K --size WxH [--every N]
// Prints one line per access unit:
//   au INDEX END-OFFSET BYTES TICK PSNR-Y PSNR-YUV
// (TICK -1 when the time code cannot be read, PSNR "nan" when not measured), where
// END-OFFSET is the offset just past the unit's last byte in FILE.
#include "AccessUnits.h"
#include "FFmpegHandles.h"
#include "SwsContextHandle.h"
#include "PictureCompare.h"
#include "SceneRenderer.h"
#include "TimeCode.h"

#include "MirrorHeaderReader.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <vector>

namespace {
struct Unit {
    // In mirror framing this size counts a configuration put in front but not the packet headers,
    // so it can differ from the distance between end offsets.
    QByteArray bytes; // what the decoder gets: codec configuration included
    size_t endOffset = 0;
};

std::vector<Unit> annexBUnits(const QByteArray &stream)
{
    std::vector<Unit> units;
    const auto *data = reinterpret_cast<const uint8_t *>(stream.constData());
    // The spans index into the stream, while mid() copies the bytes, so the units do not depend on
    // the stream afterwards.
    for (const AccessUnitSpan &span : splitAccessUnits(data, size_t(stream.size())))
        units.push_back({stream.mid(int(span.begin), int(span.end - span.begin)), span.end});
    return units;
}

// The mirror connection's framing: a codec configuration goes in front of the next frame.
std::vector<Unit> mirrorUnits(const QByteArray &stream)
{
    std::vector<Unit> units;
    QByteArray configuration;
    size_t offset = 0;
    const auto *data = reinterpret_cast<const uint8_t *>(stream.constData());
    while (true) {
        const auto header = readMirrorHeader(data + offset, size_t(stream.size()) - offset);
        // The sign is checked before the cast to size_t, which would turn a negative length into a
        // huge one. A packet cut off at the end of the recording ends the loop, and the units
        // before it are kept.
        if (!header || header->payloadLength < 0
            || offset + kMirrorHeaderBytes + size_t(header->payloadLength) > size_t(stream.size()))
            break;
        const QByteArray payload = stream.mid(int(offset + kMirrorHeaderBytes), header->payloadLength);
        // Moved on before the unit is stored, so that the stored offset lies just past this
        // payload. Packets of other types are skipped but still counted.
        offset += kMirrorHeaderBytes + size_t(header->payloadLength);
        if (header->payloadType == kMirrorPayloadCodecConfig)
            configuration = payload;
        else if (header->payloadType == kMirrorPayloadFrame) {
            units.push_back({configuration + payload, offset});
            // Each configuration goes to the decoder once, with the first frame after it; if two
            // arrive in a row, the later one replaces the earlier.
            configuration.clear();
        }
    }
    return units;
}
}

int main(int argc, char **argv)
{
    // Has to be set before QGuiApplication is constructed, which picks the platform then. The
    // application object is needed because the renderer draws text, and offscreen lets it run
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("stream"), QStringLiteral("Recorded stream."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("framing"), QStringLiteral("annexb or mirror."), QStringLiteral("framing")});
    parser.addOption({QStringLiteral("kind"), QStringLiteral("Scene."), QStringLiteral("kind")});
    parser.addOption({QStringLiteral("size"), QStringLiteral("Scene size."), QStringLiteral("WxH")});
    parser.addOption({QStringLiteral("every"), QStringLiteral("PSNR of every n-th picture."), QStringLiteral("n"),
                      QStringLiteral("5")});
    parser.process(app);
    const auto kind = sceneKindFromName(parser.value(QStringLiteral("kind")));
    const QSize size = sizeFromText(parser.value(QStringLiteral("size")));
    QFile file(parser.value(QStringLiteral("stream")));
    if (!kind || !size.isValid() || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cast_probe: needs --stream FILE --framing annexb|mirror --kind K --size WxH\n");
        return 2;
    }
    const QByteArray stream = file.readAll();
    // Any other value, or none, is treated as Annex B.
    const bool mirror = parser.value(QStringLiteral("framing")) == QLatin1String("mirror");
    const std::vector<Unit> units = mirror ? mirrorUnits(stream) : annexBUnits(stream);
    // Text that is not a number gives 0, which is raised to 1 because the loop takes the index
    // modulo this value.
    const int every = std::max(1, parser.value(QStringLiteral("every")).toInt());

    av_log_set_level(AV_LOG_QUIET);
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContextPtr context(avcodec_alloc_context3(codec));
    // Low delay and slice threads let a picture come out for the packet just sent. Frame threads
    // would hold pictures back, and each would then be reported on a later unit's line.
    context->flags |= AV_CODEC_FLAG_LOW_DELAY;
    context->thread_type = FF_THREAD_SLICE;
    if (avcodec_open2(context.get(), codec, nullptr) < 0) {
        std::fprintf(stderr, "cast_probe: no H.264 decoder\n");
        return 1;
    }
    AVPacketPtr packet(av_packet_alloc());
    AVFramePtr frame(av_frame_alloc());
    SceneRenderer renderer(*kind, size);
    QImage scene(size, QImage::Format_RGB32);
    PictureCompare compare;
    int decoded = 0;
    for (size_t index = 0; index < units.size(); ++index) {
        const Unit &unit = units[index];
        // av_new_packet also adds the zeroed padding behind the data that FFmpeg's decoders
        // require, which the QByteArray does not promise.
        av_new_packet(packet.get(), unit.bytes.size());
        memcpy(packet->data, unit.bytes.constData(), size_t(unit.bytes.size()));
        packet->pts = int64_t(index);
        // These values are printed unchanged when the unit gives no picture, so each unit has its
        // line even when decoding fails.
        long long tick = -1;
        double psnrY = NAN;
        double psnrYuv = NAN;
        // At most one picture is taken per packet and is booked on that packet's unit.
        if (avcodec_send_packet(context.get(), packet.get()) == 0
            && avcodec_receive_frame(context.get(), frame.get()) == 0) {
            ++decoded;
            const auto code = TimeCode::read(frame->data[0], frame->linesize[0], frame->width, frame->height);
            if (code)
                tick = *code;
            // Counts units, not readable pictures: with 5, units 0, 5 and 10 are measured, and if
            // unit 5 has no readable time code, unit 6 does not stand in for it.
            if (code && index % size_t(every) == 0) {
                // The reference is painted for the tick read from the picture, not for the unit's
                // index, so frames the sender dropped or repeated do not shift the comparison.
                renderer.render(*code, scene);
                const PictureQuality quality = compare.compare(scene, *frame);
                psnrY = quality.psnrY;
                psnrYuv = quality.psnrYuv;
            }
            // Gives the picture's buffers back before the next unit; the frame object itself is
            // reused.
            av_frame_unref(frame.get());
        }
        av_packet_unref(packet.get());
        std::printf("au %zu %zu %d %lld %.3f %.3f\n", index, unit.endOffset, unit.bytes.size(), tick, psnrY, psnrYuv);
    }
    std::printf("summary units=%zu decoded=%d\n", units.size(), decoded);
    return 0;
}
