#pragma once

#include <QByteArray>
#include <QString>

// Keeps requests inside the served folder. A request path is only ever appended to the
// docroot after forbiddenPath() said no, and what it names is only served when
// staysInside() holds for it, so neither ".." nor a symbolic link leads elsewhere.
namespace DocrootPath {

// The decoded request path may not be used: it does not begin with "/", holds a NUL
// byte, or has a ".." after a slash or back-slash.
bool forbiddenPath(const QByteArray &path);

// The local name for an accepted request path.
QString localName(const QString &docroot, const QByteArray &path);

// True when the existing file or folder at localName, with every symbolic link
// resolved, is the docroot itself or lies below it.
bool staysInside(const QString &docroot, const QString &localName);

} // namespace DocrootPath
