/*
 * Cuts the input into remote input messages and runs each through the position, mouse and key
 * mappings. Two traps check the results: the split leaves less than one message behind, and key
 * codes stay in range.
 */
#include "RemoteInputMapping.h"
#include "RemoteInputMessage.h"

#include <cstddef>
#include <cstdint>

// Splits the stream into messages and runs every translation a message can reach.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray stream(reinterpret_cast<const char *>(data), int(size));
    const std::vector<RemoteInputMessage> messages = takeRemoteInputMessages(stream);
    if (stream.size() >= RemoteInputMessage::kBytes)
        __builtin_trap();
    for (const RemoteInputMessage &message : messages) {
        // The target rectangle is built from the message too, so the input also varies the
        // geometry.
        const QPoint point = mapRemotePosition(message.x, message.y, QSize(1920, 1080),
                                               QRect(message.wheel, message.wheel, message.x, message.y));
        (void)point;
        const MouseEvent event = mouseEventFor(message.type, message.action, message.wheel);
        (void)event;
        (void)isInjectableKeysym(message.keyValue);
        const KeyCodeTarget target = keyCodeTarget(message.keyValue);
        // A keycode of 0 is exempt; others must lie in 9 to 135, so 8 and 136 both trap.
        if (target.x11Keycode != 0 && (target.x11Keycode < 9 || target.x11Keycode > 135))
            __builtin_trap();
    }
    return 0;
}
