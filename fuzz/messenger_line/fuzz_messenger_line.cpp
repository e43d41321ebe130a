#include "LineAssembler.h"
#include "MessengerCodec.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

// What the messenger's socket owner does with one read: the chunk ends at its first NUL,
// whole lines go on as one text, which the messenger splits and decodes line by line.
void readChunk(LineAssembler &assembler, QByteArray chunk)
{
    const int zero = chunk.indexOf('\0');
    if (zero >= 0)
        chunk.truncate(zero);
    QByteArray text;
    for (const QByteArray &line : assembler.append(chunk))
        text += line + '\n';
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
    LineAssembler assembler(1024);
    readChunk(assembler, bytes.left(cut));
    readChunk(assembler, bytes.mid(cut));
    (void)assembler.takeDroppedCount();
    return 0;
}
