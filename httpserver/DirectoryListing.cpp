/*
 * Turns a folder into an HTML page: entriesOf reads and sorts the entries, and page writes a link
 * for each, encoding the target and the visible name separately.
 */
#include "DirectoryListing.h"

#include <QDir>
#include <QUrl>

namespace DirectoryListing {

namespace {
// toHtmlEscaped leaves the single quote alone, so it is replaced afterwards; done first, the & of
// &#39; would itself be escaped.
QByteArray htmlEscaped(const QString &name)
{
    return name.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;")).toUtf8();
}

// The second argument lists characters left as they are: "a b:c" becomes "a%20b%3Ac".
QByteArray linkTarget(const QString &name)
{
    // '+' reads as a blank and ':' would start a scheme, so both are encoded as well.
    return QUrl::toPercentEncoding(name, "!$'()*,;=@");
}
}

QByteArray page(const QFileInfoList &entries)
{
    QByteArray html = "<!DOCTYPE HTML>\r\n<html>\r\n<head>\r\n"
                      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
                      "</head><body>\r\n";
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        // Checked here because page accepts lists that do not come from entriesOf.
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        html += "<a href=\"" + linkTarget(name) + "\">" + htmlEscaped(name) + '(' + QByteArray::number(entry.size())
            + ")<br /></a>";
    }
    html += "</body>\r\n</html>\r\n";
    return html;
}

QFileInfoList entriesOf(const QString &folder)
{
    return QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

} // namespace DirectoryListing
