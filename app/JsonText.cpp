#include "JsonText.h"

#include <QJsonArray>
#include <QSet>
#include <QString>

#include <vector>

namespace corvane {

namespace {

struct Level {
    bool object = false;
    bool expectingKey = false;
    QSet<QString> keys;
};

// The end of the string that starts at text[start] ('"'), or -1 when it never ends.
int stringEnd(const QByteArray &text, int start, bool *escaped)
{
    for (int i = start + 1; i < text.size(); ++i) {
        if (text.at(i) == '\\') {
            *escaped = true;
            ++i;
        } else if (text.at(i) == '"') {
            return i;
        }
    }
    return -1;
}

// A key as the parser will see it: escapes decoded, so "\u0061" and "a" are one key.
QString keyOf(const QByteArray &quoted, bool escaped)
{
    if (!escaped)
        return QString::fromUtf8(quoted.mid(1, quoted.size() - 2));
    const QJsonDocument single = QJsonDocument::fromJson('[' + quoted + ']');
    return single.array().at(0).toString();
}

// Offset of the first key repeated within one object, or -1. Text that is not well formed
// is left to the parser to refuse.
int repeatedKeyOffset(const QByteArray &text)
{
    std::vector<Level> levels;
    for (int i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '"') {
            bool escaped = false;
            const int end = stringEnd(text, i, &escaped);
            if (end < 0)
                return -1;
            if (!levels.empty() && levels.back().object && levels.back().expectingKey) {
                levels.back().expectingKey = false;
                const QString key = keyOf(text.mid(i, end - i + 1), escaped);
                if (levels.back().keys.contains(key))
                    return i;
                levels.back().keys.insert(key);
            }
            i = end;
        } else if (c == '{' || c == '[') {
            levels.push_back(Level { c == '{', c == '{', {} });
        } else if (c == '}' || c == ']') {
            if (levels.empty())
                return -1;
            levels.pop_back();
        } else if (c == ',' && !levels.empty() && levels.back().object) {
            levels.back().expectingKey = true;
        }
    }
    return -1;
}

} // namespace

QJsonDocument readJson(const QByteArray &text, QJsonParseError *error)
{
    const int repeated = repeatedKeyOffset(text);
    if (repeated >= 0) {
        error->error = QJsonParseError::IllegalValue;
        error->offset = repeated;
        return {};
    }
    return QJsonDocument::fromJson(text, error);
}

} // namespace corvane
