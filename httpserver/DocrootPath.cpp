/*
 * Checks a request path first as text and then, once joined to the docroot, by its canonical form
 * on disk.
 */
#include "DocrootPath.h"

#include <QFileInfo>

namespace DocrootPath {

bool forbiddenPath(const QByteArray &path)
{
    return !path.startsWith('/') || path.contains('\0') || path.contains("/..") || path.contains("\\..");
}

QString localName(const QString &docroot, const QByteArray &path)
{
    return docroot + QString::fromUtf8(path);
}

bool staysInside(const QString &docroot, const QString &localName)
{
    const QString root = QFileInfo(docroot).canonicalFilePath();
    const QString target = QFileInfo(localName).canonicalFilePath();
    // A path that does not exist has an empty canonical form and so fails.
    if (root.isEmpty() || target.isEmpty())
        return false;
    return target == root || target.startsWith(root + QLatin1Char('/'));
}

} // namespace DocrootPath
