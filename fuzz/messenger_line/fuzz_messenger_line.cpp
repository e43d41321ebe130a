#include "MessengerCodec.h"
#include "MessengerReader.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

// What the messenger's socket owner does with one read (whole lines, and a whole object
// held back without its line feed, go on as one text), then what the messenger does with
// that text: split it and decode it line by line.
void readChunk(MessengerReader &reader, const QByteArray &chunk)
{
    const QByteArray text = reader.take(chunk);
    if (text.isEmpty())
        return;
    for (const QString &piece : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        QVariantMap fields;
        if (MessengerCodec::decodeLine(piece.toUtf8(), &fields) == MessengerCodec::LineResult::Object) {
            for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
                (void)it.value().toInt();
                (void)it.value().toString();
            }
        }
    }
}

} // namespace

// The first byte chooses where the stream is cut in two, as TCP may cut it. Lines are
// capped lower than the messenger's own cap so that dropped lines are reached.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const int cut = bytes.isEmpty() ? 0 : data[0] % (bytes.size() + 1);
    MessengerReader reader(1024);
    readChunk(reader, bytes.left(cut));
    readChunk(reader, bytes.mid(cut));
    (void)reader.takeDroppedCount();
    return 0;
}
