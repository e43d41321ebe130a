/*
 * Converts between libplist trees and the byte arrays that tests send or inspect. The two builders
 * assemble a tree and pass it to toBinary, which serialises and frees it; firstStream goes the
 * other way and flattens one dictionary into Qt values. All memory libplist hands out is released
 * here, so callers hold only Qt types.
 */
#pragma once

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QVariant>

#include <plist/plist.h>

#include <cstdlib>

// Binary property lists as a receiver box writes and reads them, for the tests.
namespace testplist {

// Consumes root: the whole tree is freed here, so the caller must not use or free it afterwards.
inline QByteArray toBinary(plist_t root)
{
    char *bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    const QByteArray body(bytes, int(length));
    plist_to_bin_free(bytes);
    plist_free(root);
    return body;
}

// A flat dictionary of texts.
inline QByteArray stringDict(const QList<QPair<QByteArray, QByteArray>> &items)
{
    plist_t root = plist_new_dict();
    for (const auto &item : items)
        plist_dict_set_item(root, item.first.constData(), plist_new_string(item.second.constData()));
    return toBinary(root);
}

// {"streams": [{key: unsigned int, ...}]}
inline QByteArray streamsOfUInts(const QList<QPair<QByteArray, quint64>> &items)
{
    plist_t stream = plist_new_dict();
    for (const auto &item : items)
        plist_dict_set_item(stream, item.first.constData(), plist_new_uint(item.second));
    // Appending or setting an item gives it to its container, so freeing root in toBinary releases
    // the stream and the array too.
    plist_t streams = plist_new_array();
    plist_array_append_item(streams, stream);
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "streams", streams);
    return toBinary(root);
}

// The first stream dictionary of a request body: its keys in order and their values
// (booleans, unsigned ints, data as bytes).
struct Stream {
    QStringList keys;
    QMap<QString, QVariant> values;
};

inline Stream firstStream(const QByteArray &body)
{
    Stream result;
    plist_t root = nullptr;
    plist_from_bin(body.constData(), uint32_t(body.size()), &root);
    // A body that does not parse, lacks "streams" or has an empty array leaves stream null; no
    // iterator is then made and the result stays empty.
    plist_t streams = root ? plist_dict_get_item(root, "streams") : nullptr;
    plist_t stream = streams && plist_array_get_size(streams) > 0 ? plist_array_get_item(streams, 0) : nullptr;
    plist_dict_iter iterator = nullptr;
    if (stream)
        plist_dict_new_iter(stream, &iterator);
    for (;;) {
        char *key = nullptr;
        plist_t value = nullptr;
        if (!iterator)
            break;
        plist_dict_next_item(stream, iterator, &key, &value);
        // libplist marks the end of the dictionary with a null key.
        if (!key)
            break;
        const QString name = QString::fromUtf8(key);
        free(key);
        result.keys << name;
        switch (plist_get_node_type(value)) {
        case PLIST_BOOLEAN: {
            uint8_t flag = 0;
            plist_get_bool_val(value, &flag);
            result.values[name] = bool(flag);
            break;
        }
        case PLIST_UINT: {
            uint64_t number = 0;
            plist_get_uint_val(value, &number);
            result.values[name] = quint64(number);
            break;
        }
        case PLIST_DATA: {
            char *data = nullptr;
            uint64_t length = 0;
            plist_get_data_val(value, &data, &length);
            // QByteArray copies the bytes, so libplist's buffer can be freed right after.
            result.values[name] = QByteArray(data, int(length));
            free(data);
            break;
        }
        default:
            // Other types keep their key but get an invalid QVariant, so a test still sees that
            // the key was sent.
            result.values[name] = QVariant();
        }
    }
    free(iterator);
    plist_free(root);
    return result;
}

} // namespace testplist
