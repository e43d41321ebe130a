/*
 * Keeps the attributes of one cookie as independent values: the getters hand out copies, and a
 * setter replaces its one attribute as given, without checking or encoding it and without touching
 * the others.
 */
#pragma once

#include <QByteArray>

// One cookie with its attributes: parsed from a Set-Cookie style text or built from
// values, and written back as the text of a Set-Cookie header.
class HttpCookie {
public:
    HttpCookie() = default;
    HttpCookie(const QByteArray &name, const QByteArray &value, int maxAge, const QByteArray &path = QByteArray(),
               const QByteArray &comment = QByteArray(), const QByteArray &domain = QByteArray(),
               bool secure = false);
    // Explicit, so that a byte array is not silently turned into a cookie where one is expected.
    explicit HttpCookie(const QByteArray &source);

    QByteArray toByteArray() const;

    QByteArray getName() const { return m_name; }
    QByteArray getValue() const { return m_value; }
    QByteArray getComment() const { return m_comment; }
    QByteArray getDomain() const { return m_domain; }
    int getMaxAge() const { return m_maxAge; }
    QByteArray getPath() const { return m_path; }
    bool getSecure() const { return m_secure; }
    // Has no setter beside it: after construction the version changes only when a whole other
    // cookie is assigned.
    int getVersion() const { return m_version; }

    void setName(const QByteArray &name) { m_name = name; }
    void setValue(const QByteArray &value) { m_value = value; }
    void setComment(const QByteArray &comment) { m_comment = comment; }
    void setDomain(const QByteArray &domain) { m_domain = domain; }
    void setMaxAge(int maxAge) { m_maxAge = maxAge; }
    void setPath(const QByteArray &path) { m_path = path; }
    void setSecure(bool secure) { m_secure = secure; }

private:
    QByteArray m_name;
    QByteArray m_value;
    QByteArray m_comment;
    QByteArray m_domain;
    // Zero for a default-built cookie; setMaxAge() stores negative numbers unchanged as well.
    int m_maxAge = 0;
    QByteArray m_path;
    bool m_secure = false;
    int m_version = 1;
};
