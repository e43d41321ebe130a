/*
 * Builds the property lists that set up the video and audio streams, and reads the receiver's
 * replies, which are binary property lists or, for keep-alives, JSON after a text head. Both
 * builders fill one stream dictionary and leave the wrapping and serialising to streamsBody().
 * Replies pass size and type checks before any value is used. The negotiated values come back only
 * as a complete set of four, while each audio port is read on its own.
 */
#include "RtspBodies.h"

#include "JsonText.h"
#include "PlistHandle.h"
#include "QsLog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

#include <plist/plist.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace RtspBodies {

namespace {

// Receiver replies are small; anything larger is not a reply of ours.
constexpr int kMaxReplyBody = 4096;

// root starts as null, so bytes that libplist rejects give an empty pointer, which callers must
// test before use.
PlistPtr parseBinary(const QByteArray &body)
{
    if (body.isEmpty() || body.size() > kMaxReplyBody)
        return nullptr;
    plist_t root = nullptr;
    plist_from_bin(body.constData(), uint32_t(body.size()), &root);
    return PlistPtr(root);
}

void addData(plist_t dict, const char *key, const QByteArray &text)
{
    // Texts end at their first NUL, which never goes on the wire.
    const int end = text.indexOf('\0');
    const QByteArray bytes = end < 0 ? text : text.left(end);
    // Stored as a data node with an explicit length, not as a string node; the dictionary takes
    // ownership of it.
    plist_dict_set_item(dict, key, plist_new_data(bytes.constData(), uint64_t(bytes.size())));
}

// Takes over stream: the array owns it and root owns the array, so the whole tree goes with root.
// Callers must not free or use stream afterwards.
QByteArray streamsBody(plist_t stream)
{
    PlistPtr root(plist_new_dict());
    plist_t streams = plist_new_array();
    plist_array_append_item(streams, stream);
    plist_dict_set_item(static_cast<plist_t>(root.get()), "streams", streams);
    return QByteArray::fromStdString(plistToBinary(static_cast<plist_t>(root.get())));
}

// Decimal text read the way atoi reads it, clamped to int.
std::optional<int> decimalText(plist_t node)
{
    // A number node is refused as well: only string nodes count as text.
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return std::nullopt;
    // Read through the pointer: the copying call asserts when the text holds a NUL, which a
    // receiver can send; the copy here ends at its first NUL, as the C text would.
    uint64_t length = 0;
    const char *text = plist_get_string_ptr(node, &length);
    const QByteArray copy = text ? QByteArray(text, int(qMin<uint64_t>(length, INT_MAX))) : QByteArray();
    // Parsing stops at the first character that is no digit, so "30fps" gives 30. Text without a
    // leading number gives 0 and still counts as present.
    const long value = std::strtol(copy.constData(), nullptr, 10);
    // Where long is wider than int, "3000000000" becomes 2147483647 instead of wrapping.
    return int(qBound<long>(INT_MIN, value, INT_MAX));
}

std::optional<int> unsignedInt(plist_t node)
{
    if (!node || plist_get_node_type(node) != PLIST_UINT)
        return std::nullopt;
    uint64_t value = 0;
    plist_get_uint_val(node, &value);
    // Ports have 16 bits; a larger number is treated like a missing one.
    if (value > 65535)
        return std::nullopt;
    return int(value);
}

// Accepts numbers and numeric texts, so 30 and "30" both give 30. Unlike decimalText() it refuses
// "30fps"; a missing key arrives as an invalid QVariant and gives nothing.
std::optional<int> jsonInt(const QVariant &value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

QByteArray buildVideoSetupBody(const VideoSetupFields &fields)
{
    plist_t stream = plist_new_dict();
    plist_dict_set_item(stream, "type", plist_new_uint(110));
    plist_dict_set_item(stream, "windowStream", plist_new_bool(1));
    // The two optional flags are left out when unset, not sent as false.
    if (fields.window8Up)
        plist_dict_set_item(stream, "window8upVersion", plist_new_bool(1));
    if (fields.extendScreen)
        plist_dict_set_item(stream, "extend_screen", plist_new_bool(1));
    addData(stream, "machine_name", fields.machineName);
    addData(stream, "machine_ip", fields.machineIp);
    addData(stream, "machine_mac_address", fields.machineMac);
    plist_dict_set_item(stream, "showKeyboardMenu", plist_new_bool(1));
    plist_dict_set_item(stream, "allkeyboard", plist_new_bool(1));
    return streamsBody(stream);
}

QByteArray buildAudioSetupBody(int audioFormat)
{
    plist_t stream = plist_new_dict();
    plist_dict_set_item(stream, "type", plist_new_uint(96));
    plist_dict_set_item(stream, "audioFormat", plist_new_uint(uint64_t(audioFormat)));
    return streamsBody(stream);
}

std::optional<Negotiated> parseVideoSetupReply(const QByteArray &body)
{
    const PlistPtr root = parseBinary(body);
    const auto dict = static_cast<plist_t>(root.get());
    if (!dict || plist_get_node_type(dict) != PLIST_DICT)
        return std::nullopt;
    const auto width = decimalText(plist_dict_get_item(dict, "casting_win_width"));
    const auto height = decimalText(plist_dict_get_item(dict, "casting_win_height"));
    const auto frameRate = decimalText(plist_dict_get_item(dict, "Framerate"));
    const auto feature = decimalText(plist_dict_get_item(dict, "feature"));
    // A missing key and a node of the wrong type both end here, since decimalText() gives nothing
    // for either. A value of 0 passes, because the test is for presence.
    if (!width || !height || !frameRate || !feature) {
        QLOG_DEBUG() << "RtspBodies: video setup reply without the four texts";
        return std::nullopt;
    }
    return Negotiated { *width, *height, *frameRate, *feature };
}

// Each early return gives the default ports, so a caller cannot tell an unreadable reply from one
// without ports. Only the first entry of "streams" is read.
AudioPorts parseAudioSetupReply(const QByteArray &body)
{
    AudioPorts ports;
    const PlistPtr root = parseBinary(body);
    const auto dict = static_cast<plist_t>(root.get());
    if (!dict || plist_get_node_type(dict) != PLIST_DICT)
        return ports;
    plist_t streams = plist_dict_get_item(dict, "streams");
    if (!streams || plist_get_node_type(streams) != PLIST_ARRAY || plist_array_get_size(streams) < 1)
        return ports;
    plist_t stream = plist_array_get_item(streams, 0);
    if (!stream || plist_get_node_type(stream) != PLIST_DICT)
        return ports;
    // A dataPort of 70000 is out of range and ends as 0. The mouse port keeps its optional, so an
    // absent one differs from a port sent as 0.
    ports.dataPort = unsignedInt(plist_dict_get_item(stream, "dataPort")).value_or(0);
    ports.controlPort = unsignedInt(plist_dict_get_item(stream, "controlPort")).value_or(0);
    ports.mousePort = unsignedInt(plist_dict_get_item(stream, "mousePort"));
    return ports;
}

std::optional<Negotiated> parseOptionsReply(const QByteArray &reply)
{
    const int blank = reply.indexOf("\r\n\r\n");
    const int lengthAt = reply.indexOf("Content-Length: ");
    // 16 is the length of "Content-Length: ", so atoi starts at the number. The length only has to
    // be non-zero; it does not decide where the body ends.
    if (blank < 0 || lengthAt < 0 || std::atoi(reply.constData() + lengthAt + 16) == 0)
        return std::nullopt;
    QByteArray body = reply.mid(blank + 4);
    const int nul = body.indexOf('\0');
    if (nul >= 0)
        body.truncate(nul);
    // Measured after the cut at the first NUL, so bytes behind it do not count towards the limit.
    if (body.size() > kMaxReplyBody)
        return std::nullopt;
    QJsonParseError error {};
    const QJsonDocument document = corvane::readJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    // As variants, the values can be numbers or texts, and jsonInt() converts both the same way.
    const QVariantMap map = document.object().toVariantMap();
    const auto width = jsonInt(map.value(QStringLiteral("casting_win_width")));
    const auto height = jsonInt(map.value(QStringLiteral("casting_win_height")));
    const auto frameRate = jsonInt(map.value(QStringLiteral("Framerate")));
    const auto feature = jsonInt(map.value(QStringLiteral("feature")));
    if (!width || !height || !frameRate || !feature)
        return std::nullopt;
    return Negotiated { *width, *height, *frameRate, *feature };
}

} // namespace RtspBodies
