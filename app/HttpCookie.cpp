/*
 * Turns cookie text into fields and fields back into text. The parsing constructor takes the parts
 * HttpRequest::splitCSV() finds and sorts them by name; toByteArray() writes the set ones in a
 * fixed order.
 */
#include "HttpCookie.h"

#include "HttpRequest.h"

#include <QtGlobal>

HttpCookie::HttpCookie(const QByteArray &name, const QByteArray &value, int maxAge, const QByteArray &path,
                       const QByteArray &comment, const QByteArray &domain, bool secure)
    : m_name(name)
    , m_value(value)
    , m_comment(comment)
    , m_domain(domain)
    , m_maxAge(maxAge)
    , m_path(path)
    , m_secure(secure)
{
}

HttpCookie::HttpCookie(const QByteArray &source)
{
    for (const QByteArray &part : HttpRequest::splitCSV(source)) {
        QByteArray name = part;
        QByteArray value;
        // Only the first "=" separates, so "a=b=c" gives the name "a" and the value "b=c". A part
        // without one keeps its whole text as the name, as "Secure" does.
        const int equals = part.indexOf('=');
        if (equals >= 0) {
            name = part.left(equals).trimmed();
            value = part.mid(equals + 1).trimmed();
        }
        if (name == "Comment")
            m_comment = value;
        else if (name == "Domain")
            m_domain = value;
        else if (name == "Max-Age")
            m_maxAge = value.toInt();
        else if (name == "Path")
            m_path = value;
        else if (name == "Secure")
            m_secure = true;
        else if (name == "Version")
            m_version = value.toInt();
        else if (m_name.isEmpty()) {
            // The first name that is no known attribute becomes the cookie's own; later ones are
            // only logged.
            m_name = name;
            m_value = value;
        } else
            qWarning("HttpCookie: Ignoring unknown %s=%s", name.constData(), value.constData());
    }
}

QByteArray HttpCookie::toByteArray() const
{
    QByteArray text = m_name + '=' + m_value;
    if (!m_comment.isEmpty())
        text += "; Comment=" + m_comment;
    if (!m_domain.isEmpty())
        text += "; Domain=" + m_domain;
    // A maximum age of 0 means none was set, so the attribute is left out.
    if (m_maxAge != 0)
        text += "; Max-Age=" + QByteArray::number(m_maxAge);
    if (!m_path.isEmpty())
        text += "; Path=" + m_path;
    if (m_secure)
        text += "; Secure";
    text += "; Version=" + QByteArray::number(m_version);
    return text;
}
