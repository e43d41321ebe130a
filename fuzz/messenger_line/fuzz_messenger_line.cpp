#include "LineAssembler.h"
#include "MessengerCodec.h"

#include <cstddef>
#include <cstdint>

// The first byte chooses where the stream is cut in two, as TCP may cut it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const int cut = bytes.isEmpty() ? 0 : data[0] % (bytes.size() + 1);
    LineAssembler assembler(4096);
    QList<QByteArray> lines = assembler.append(bytes.left(cut));
    lines += assembler.append(bytes.mid(cut));
    for (const QByteArray &line : lines) {
        QVariantMap fields;
        if (MessengerCodec::decodeLine(line, &fields) == MessengerCodec::LineResult::Object) {
            for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
                (void)it.value().toInt();
                (void)it.value().toString();
            }
        }
    }
    return 0;
}
