/*
 * Builds the costly parts of the scene once, in the constructor, and then composes each picture
 * from them, mostly by copying rows of pixels. The texture is made for every kind; the backdrop's
 * content, the areas and the terminal page only as the kind needs them. render() turns the tick
 * into a content frame, draws that frame and puts the time code on top last. Positions follow from
 * the frame number alone, so pictures can be drawn in any order and none depends on the one
 * before.
 */
#include "SceneRenderer.h"

#include "TimeCode.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

#include <cstring>

namespace {
constexpr int kTextureSide = 1024;
constexpr int kBlocks = 16;

// A fixed pseudo-random sequence: the same numbers in every process and run.
class SceneRandom {
public:
    explicit SceneRandom(uint32_t seed)
        : m_state(seed)
    {
    }
    uint32_t next()
    {
        // A linear congruential step; the unsigned product wraps modulo 2^32, which is well
        // defined and part of the sequence.
        m_state = m_state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so the lowest eight are
        // dropped.
        return m_state >> 8;
    }
    // Gives 0 to bound - 1. The bound must be positive, since 0 would divide by zero.
    int below(int bound) { return static_cast<int>(next() % static_cast<uint32_t>(bound)); }

private:
    uint32_t m_state;
};

QImage makeTexture()
{
    QImage texture(kTextureSide, kTextureSide, QImage::Format_RGB32);
    QPainter painter(&texture);
    QLinearGradient gradient(0, 0, kTextureSide, kTextureSide);
    gradient.setColorAt(0, QColor(40, 90, 60));
    gradient.setColorAt(0.5, QColor(180, 150, 90));
    gradient.setColorAt(1, QColor(40, 90, 60));
    painter.fillRect(texture.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    SceneRandom random(7);
    for (int i = 0; i < 420; ++i) {
        // An alpha of 90 to 209 keeps the shapes translucent, so overlapping ones mix into further
        // colours.
        const QColor colour(random.below(256), random.below(256), random.below(256), 90 + random.below(120));
        const QRect shape(random.below(kTextureSide), random.below(kTextureSide), 8 + random.below(120),
                          8 + random.below(120));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        if (i % 3 == 0)
            painter.drawEllipse(shape);
        else
            painter.drawRect(shape);
    }
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 22, QFont::Bold));
    for (int i = 0; i < 12; ++i)
        painter.drawText(random.below(kTextureSide - 200), random.below(kTextureSide), QStringLiteral("Scene %1").arg(i));
    return texture;
}

QImage makeTerminalPage(int width, int lineHeight)
{
    const int lines = 160;
    QImage page(width, lines * lineHeight, QImage::Format_RGB32);
    page.fill(QColor(18, 20, 24));
    QPainter painter(&page);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    // Four pixels less than the line, to leave a gap between lines. The constructor passes a line
    // height of at least 12, so the font has at least 8 pixels.
    font.setPixelSize(lineHeight - 4);
    painter.setFont(font);
    SceneRandom random(11);
    static const char *const words[] = {"build", "link", "frame", "encode", "socket", "queue", "render", "ok",
                                        "warning:", "sent", "bytes", "grab", "slice", "thread", "done", "wait"};
    for (int line = 0; line < lines; ++line) {
        QString text = QStringLiteral("[%1] ").arg(1000 + line * 7, 6, 10, QLatin1Char('0'));
        const int count = 3 + random.below(9);
        for (int w = 0; w < count; ++w)
            text += QLatin1String(words[random.below(16)]) + QLatin1Char(' ');
        text += QString::number(random.next() % 100000);
        painter.setPen(line % 9 == 4 ? QColor(230, 200, 80) : QColor(190, 210, 190));
        // drawText takes the baseline, which lies 5 pixels above the lower edge of the line so
        // that descenders stay inside it.
        painter.drawText(8, line * lineHeight + lineHeight - 5, text);
    }
    return page;
}

// Copies the wrapped-around window of a tiled image that starts at offset into the area.
void blitTiled(const QImage &tile, const QPoint &offset, const QRect &area, QImage &target)
{
    // Both images must have 32-bit pixels, the offset must not be negative, and the area must lie
    // inside the target, because rows are copied without clipping.
    const int tileWidth = tile.width();
    const int tileHeight = tile.height();
    for (int y = 0; y < area.height(); ++y) {
        const auto *sourceRow = reinterpret_cast<const uint32_t *>(tile.constScanLine((y + offset.y()) % tileHeight));
        auto *targetRow = reinterpret_cast<uint32_t *>(target.scanLine(area.top() + y)) + area.left();
        int x = 0;
        while (x < area.width()) {
            const int sourceX = (x + offset.x()) % tileWidth;
            // Each run ends at the tile's right edge or the area's, whichever comes first. A
            // 1024-wide tile at offset 1000 fills a 1920-wide area in runs of 24, 1024 and 872
            // pixels.
            const int run = std::min(area.width() - x, tileWidth - sourceX);
            std::memcpy(targetRow + x, sourceRow + sourceX, static_cast<size_t>(run) * 4);
            x += run;
        }
    }
}

// A position that runs back and forth between 0 and span (a triangle wave).
int bounce(uint32_t step, int span)
{
    // No room to move means staying at 0; this also keeps the period below from being zero.
    if (span <= 0)
        return 0;
    const uint32_t period = static_cast<uint32_t>(span) * 2;
    const uint32_t phase = step % period;
    // Rises to span, then falls again: with a span of 100 the period is 200, so step 30 gives 30
    // and step 150 gives 50.
    return static_cast<int>(phase <= static_cast<uint32_t>(span) ? phase : period - phase);
}
}

SceneRenderer::SceneRenderer(SceneKind kind, QSize size)
    : m_kind(kind)
    , m_size(size)
    , m_scale(size.width() / 1920.0)
    , m_texture(makeTexture())
{
    // The layout is written for a picture 1920 wide, and both directions scale by the width alone.
    // At a width of 960, 940 becomes 470; fractions are cut off.
    const auto scaled = [this](int x, int y, int w, int h) {
        return QRect(int(x * m_scale), int(y * m_scale), int(w * m_scale), int(h * m_scale));
    };
    m_backdrop = QImage(size, QImage::Format_RGB32);
    QPainter painter(&m_backdrop);
    QFont font(QStringLiteral("DejaVu Sans"));
    if (kind == SceneKind::Static) {
        m_backdrop.fill(Qt::white);
        painter.setPen(QColor(20, 40, 90));
        font.setPixelSize(int(64 * m_scale));
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(scaled(120, 80, 1700, 120), Qt::AlignLeft, QStringLiteral("Quarterly review: casting in the meeting room"));
        font.setPixelSize(int(40 * m_scale));
        font.setBold(false);
        painter.setFont(font);
        for (int line = 0; line < 8; ++line)
            painter.drawText(scaled(160, 260 + line * 80, 1000, 70), Qt::AlignLeft,
                             QStringLiteral("\u2022 Point %1: pictures reach the screen without delay").arg(line + 1));
        const QColor bars[] = {QColor(200, 60, 50), QColor(60, 140, 200), QColor(90, 170, 80), QColor(230, 170, 40)};
        // Each bar's top is 900 minus its height, so all four stand on one base line: the first is
        // 240 high and starts at 660.
        for (int bar = 0; bar < 4; ++bar)
            painter.fillRect(scaled(1250 + bar * 140, 900 - 120 * (bar + 2), 100, 120 * (bar + 2)), bars[bar]);
        return;
    }
    // The backdrop stays unpainted here because render() does not copy it for the motion scene,
    // whose texture covers the whole picture.
    if (kind == SceneKind::Motion)
        return;
    QLinearGradient wallpaper(0, 0, 0, size.height());
    wallpaper.setColorAt(0, QColor(30, 70, 120));
    wallpaper.setColorAt(1, QColor(70, 120, 170));
    painter.fillRect(m_backdrop.rect(), wallpaper);
    m_terminalArea = scaled(40, 80, 940, 940);
    m_clockArea = scaled(1500, 40, 380, 80);
    m_videoArea = scaled(1040, 320, 800, 450);
    // The window frame is 4 pixels wide with a 28-pixel title bar above the content. These margins
    // do not scale, and only the backdrop holds them, so the moving content must stay within the
    // areas.
    painter.fillRect(m_terminalArea.adjusted(-4, -28, 4, 4), QColor(60, 60, 66));
    painter.fillRect(m_videoArea.adjusted(-4, -28, 4, 4), QColor(60, 60, 66));
    painter.setPen(Qt::white);
    font.setPixelSize(int(18 * m_scale));
    painter.setFont(font);
    painter.drawText(m_terminalArea.left(), m_terminalArea.top() - 8, QStringLiteral("Terminal"));
    painter.drawText(m_videoArea.left(), m_videoArea.top() - 8, QStringLiteral("Video"));
    // The page is exactly as wide as its area, so blitTiled copies each row in one run and wraps
    // only vertically.
    m_terminal = makeTerminalPage(m_terminalArea.width(), std::max(12, int(24 * m_scale)));
}

uint32_t SceneRenderer::contentFrame(uint32_t tick) const
{
    // Ticks 0 to 3 give frame 0, ticks 4 to 7 frame 1.
    return m_kind == SceneKind::Static ? 0 : tick / kTicksPerContentFrame;
}

void SceneRenderer::render(uint32_t tick, QImage &target) const
{
    const uint32_t frame = contentFrame(tick);
    switch (m_kind) {
    case SceneKind::Static:
        // One copy for the whole image works only if the target has the backdrop's size, format
        // and row length; a smaller target would be overrun.
        std::memcpy(target.bits(), m_backdrop.constBits(), static_cast<size_t>(m_backdrop.sizeInBytes()));
        break;
    case SceneKind::Desktop:
        renderDesktop(frame, target);
        break;
    case SceneKind::Motion:
        renderMotion(frame, QRect(QPoint(0, 0), m_size), target);
        break;
    }
    // Must come last, because the scene drawn above covers the stripe's rows as well.
    paintTimeCode(tick, target);
}

void SceneRenderer::paintTimeCode(uint32_t tick, QImage &target) const
{
    TimeCode::paint(tick, target.bits(), target.bytesPerLine());
}

QPoint SceneRenderer::pointerPosition(uint32_t contentFrame) const
{
    // Keeps 100 pixels from every edge: at a width of 1920, x runs between 100 and 1820. The
    // different speeds of 9 and 5 pixels a frame make the path slanted.
    return QPoint(100 + bounce(contentFrame * 9, m_size.width() - 200), 100 + bounce(contentFrame * 5, m_size.height() - 200));
}

void SceneRenderer::renderDesktop(uint32_t frame, QImage &target) const
{
    // Restoring the whole backdrop first removes whatever an earlier frame left in the target; the
    // moving parts are then drawn over it.
    std::memcpy(target.bits(), m_backdrop.constBits(), static_cast<size_t>(m_backdrop.sizeInBytes()));
    // The terminal scrolls three pixels a frame, like text that keeps coming.
    blitTiled(m_terminal, QPoint(0, static_cast<int>((frame * 3) % static_cast<uint32_t>(m_terminal.height()))),
              m_terminalArea, target);
    paintClock(frame, m_clockArea, target);
    renderMotion(frame, m_videoArea, target);
}

void SceneRenderer::renderMotion(uint32_t frame, const QRect &area, QImage &target) const
{
    // The background moves 7 pixels across and 3 down per frame. As 1024 divides 2^32, the scroll
    // stays continuous even when the unsigned product wraps.
    blitTiled(m_texture,
              QPoint(static_cast<int>((frame * 7) % kTextureSide), static_cast<int>((frame * 3) % kTextureSide)),
              area, target);
    const int side = std::max(16, area.height() / 9);
    for (int block = 0; block < kBlocks; ++block) {
        const uint32_t speed = 3 + static_cast<uint32_t>(block) * 2;
        // The travel is the area less the block's side, so a block stays inside an area at least
        // that large. Block 0 moves 3 pixels across and 4 down a frame, block 15 moves 33 and 34;
        // the added multiples of the block number spread the starting points.
        const QRect box(area.left() + bounce(frame * speed + block * 97u, area.width() - side),
                        area.top() + bounce(frame * (speed + 1) + block * 53u, area.height() - side), side, side);
        // An opaque colour of its own for each block: block 5 gets red 265 % 256 = 9, green 485 %
        // 256 = 229 and blue 180.
        const uint32_t colour = 0xFF000000u | (static_cast<uint32_t>(block * 53 % 256) << 16)
            | (static_cast<uint32_t>(block * 97 % 256) << 8) | static_cast<uint32_t>(255 - block * 15);
        for (int y = box.top(); y <= box.bottom(); ++y) {
            auto *row = reinterpret_cast<uint32_t *>(target.scanLine(y));
            // QRect::right() is the last column inside the box, so one is added for the end that
            // std::fill excludes.
            std::fill(row + box.left(), row + box.right() + 1, colour);
        }
    }
}

void SceneRenderer::paintClock(uint32_t frame, const QRect &area, QImage &target) const
{
    QPainter painter(&target);
    painter.fillRect(area, QColor(15, 15, 20));
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(area.height() * 2 / 3);
    painter.setFont(font);
    painter.setPen(QColor(120, 240, 140));
    // There are 60 content frames a second (240 ticks / 4). Frame 90 gives 150 hundredths, shown
    // as 10:00:01.50.
    const uint32_t hundredths = frame * 100 / 60;
    painter.drawText(area, Qt::AlignCenter,
                     QStringLiteral("10:%1:%2.%3")
                         .arg(hundredths / 6000 % 60, 2, 10, QLatin1Char('0'))
                         .arg(hundredths / 100 % 60, 2, 10, QLatin1Char('0'))
                         .arg(hundredths % 100, 2, 10, QLatin1Char('0')));
}
