// Our encoder alone on the scene's pictures: FFEncoder (colour conversion and libx264) as
// the sender sets it up, fed pictures painted beforehand, as fast as it goes. Also writes
// the same pictures as raw BGRA, in the same order, for the peer to encode.
//   cast_encoder --kind K --size WxH --frames N [--rate FPS] [--raw FILE]
// Prints "encoder FRAMES CPU-MS-PER-FRAME WALL-P50-MS WALL-P99-MS CONVERT-CPU-MS BYTES-PER-FRAME".
#include "FFmpegHandles.h"
#include "FFEncoder.h"
#include "SceneRenderer.h"
#include "Yuv420Converter.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
constexpr int kPictures = 25;
constexpr int kOutputBytes = 2097152;

double processCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// 0..24 and back again, so that the motion never jumps.
int pictureAt(int index)
{
    const int period = 2 * (kPictures - 1);
    const int phase = index % period;
    return phase < kPictures ? phase : period - phase;
}
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("kind"), QStringLiteral("Scene."), QStringLiteral("kind")});
    parser.addOption({QStringLiteral("size"), QStringLiteral("Size."), QStringLiteral("WxH")});
    parser.addOption({QStringLiteral("frames"), QStringLiteral("Frames."), QStringLiteral("n"), QStringLiteral("300")});
    parser.addOption({QStringLiteral("rate"), QStringLiteral("Frame rate."), QStringLiteral("fps"), QStringLiteral("25")});
    parser.addOption({QStringLiteral("raw"), QStringLiteral("Raw BGRA out."), QStringLiteral("file")});
    parser.process(app);
    const auto kind = sceneKindFromName(parser.value(QStringLiteral("kind")));
    const QSize size = sizeFromText(parser.value(QStringLiteral("size")));
    const int frames = parser.value(QStringLiteral("frames")).toInt();
    if (!kind || !size.isValid() || frames <= 0)
        return 2;
    const SceneRenderer renderer(*kind, size);
    std::vector<QImage> pictures;
    for (int i = 0; i < kPictures; ++i) {
        pictures.emplace_back(size, QImage::Format_RGB32);
        renderer.render(uint32_t(i * SceneRenderer::kTicksPerContentFrame), pictures.back());
    }
    if (parser.isSet(QStringLiteral("raw"))) {
        QFile raw(parser.value(QStringLiteral("raw")));
        if (!raw.open(QIODevice::WriteOnly))
            return 1;
        for (int i = 0; i < 2 * (kPictures - 1); ++i)
            raw.write(reinterpret_cast<const char *>(pictures[size_t(pictureAt(i))].constBits()),
                      pictures[0].sizeInBytes());
    }

    FFEncoder encoder;
    encoder.init(size.width(), size.height(), 0, parser.value(QStringLiteral("rate")).toInt(), 1920, 1080);
    std::vector<unsigned char> output(kOutputBytes);
    std::vector<double> wallMs;
    long long bytes = 0;
    const double cpuStart = processCpuMs();
    for (int i = 0; i < frames; ++i) {
        int length = 0;
        const auto start = std::chrono::steady_clock::now();
        encoder.encode(pictures[size_t(pictureAt(i))].constBits(), output.data(), kOutputBytes, &length, i == 0);
        wallMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        bytes += length;
    }
    const double cpuPerFrame = (processCpuMs() - cpuStart) / frames;
    encoder.close();

    // The conversion alone, as the encoder makes it.
    Yuv420Converter converter;
    converter.init(size.width(), size.height(), size.width(), size.height());
    AVFramePtr yuv(av_frame_alloc());
    yuv->format = AV_PIX_FMT_YUV420P;
    yuv->width = size.width();
    yuv->height = size.height();
    av_frame_get_buffer(yuv.get(), 0);
    const int conversions = std::min(frames, 100);
    const double convertStart = processCpuMs();
    for (int i = 0; i < conversions; ++i)
        converter.convert(pictures[size_t(pictureAt(i))].constBits(), size.width() * 4, yuv.get());
    const double convertPerFrame = (processCpuMs() - convertStart) / conversions;

    std::sort(wallMs.begin(), wallMs.end());
    std::printf("encoder %d %.3f %.3f %.3f %.3f %lld\n", frames, cpuPerFrame, wallMs[wallMs.size() / 2],
                wallMs[std::min(wallMs.size() - 1, wallMs.size() * 99 / 100)], convertPerFrame, bytes / frames);
    return 0;
}
