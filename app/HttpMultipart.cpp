/*
 * Collects a multipart body in a temporary file over as many calls as the socket needs, then
 * splits it into form fields and uploaded files. The size of the temporary file is the only record
 * of progress, so each call picks up where the last one stopped. Once the expected size is there,
 * the file is read again from its start, part by part: headers up to an empty line, then content
 * up to the next boundary line. Values end up in m_parameters and files in m_uploadedFiles, which
 * readFromSocket() leaves in place when it adds the query parameters.
 */
#include "HttpRequest.h"

#include <QIODevice>
#include <QTemporaryFile>
#include <QtGlobal>

#include <memory>

namespace {

// Bounds both one read from the socket and one line read back from the temporary file.
const qint64 kMultipartReadBytes = 65536;

// The text between a mark such as ` name="` and the next double quote; null when
// either is missing (an empty text is a valid result).
QByteArray quotedAfter(const QByteArray &line, const QByteArray &mark)
{
    const int start = line.indexOf(mark);
    if (start < 0)
        return QByteArray();
    const int from = start + mark.size();
    const int end = line.indexOf('"', from);
    if (end < 0)
        return QByteArray();
    // A zero length still gives a non-null array, which keeps name="" apart from a missing name.
    return QByteArray(line.constData() + from, end - from);
}

// The condition shared by all the parsing loops: a read error ends them just as the end of the
// file or the closing boundary does, so none of them spins on a file that yields nothing more.
bool readable(const QTemporaryFile &file, bool finished)
{
    return !file.atEnd() && !finished && file.error() == QFileDevice::NoError;
}

} // namespace

// Takes one portion of the body per call and leaves the status at waitForBody until all of it has
// arrived. The boundary must already be known, since the last call parses at once.
void HttpRequest::readMultipartBody(QIODevice *socket)
{
    // Created on the first call and kept for the following ones; the destructor deletes it.
    if (!m_tempFile)
        m_tempFile = new QTemporaryFile;
    if (!m_tempFile->isOpen() && !m_tempFile->open()) {
        qCritical("HttpRequest: cannot open temp file for multipart body, %s", qPrintable(m_tempFile->errorString()));
        m_status = abort;
        return;
    }

    qint64 fileSize = m_tempFile->size();
    // Never asks for more than the body still lacks: with 100000 bytes expected, the first call
    // reads up to 65536 and, if it got them all, the second up to 34464.
    const qint64 toRead = qMin(m_expectedBodySize - fileSize, kMultipartReadBytes);
    if (toRead > 0) {
        const QByteArray data = socket->read(toRead);
        // Appends at the end whatever the current position is. A failed write returns -1, which
        // counts as 0 so that the total does not shrink.
        m_tempFile->seek(fileSize);
        fileSize += qMax<qint64>(0, m_tempFile->write(data));
    }

    if (fileSize >= m_maxMultiPartSize) {
        qWarning("HttpRequest: received too many multipart bytes");
        m_status = abort;
    } else if (fileSize >= m_expectedBodySize) {
        m_tempFile->flush();
        if (m_tempFile->error() != QFileDevice::NoError)
            qCritical("HttpRequest: Error writing temp file for multipart body");
        // Has to run before the close, because it reads through the same open file.
        parseMultiPartFile();
        m_tempFile->close();
        m_status = complete;
    }
}

// Each pass of the outer loop handles one part. The first delimiter line is consumed by the header
// loop of the first pass, where it matches neither test and is passed over.
void HttpRequest::parseMultiPartFile()
{
    qDebug("HttpRequest: parsing multipart temp file");
    // Writing left the position at the end of the file.
    m_tempFile->seek(0);
    const QByteArray boundaryLine = "--" + m_boundary;
    bool finished = false;
    while (readable(*m_tempFile, finished)) {
        QByteArray fieldName;
        QByteArray fileName;
        while (readable(*m_tempFile, finished)) {
            const QByteArray line = m_tempFile->readLine(kMultipartReadBytes).trimmed();
            if (line.startsWith("Content-Disposition:")) {
                if (line.contains("form-data")) {
                    // The blank before name keeps the mark from matching inside filename=". From
                    // form-data; name="doc"; filename="a.txt" come doc and a.txt.
                    fieldName = quotedAfter(line, " name=\"");
                    fileName = quotedAfter(line, " filename=\"");
                } else {
                    qDebug("HttpRequest: ignoring unsupported content part %s", line.constData());
                }
            } else if (line.isEmpty()) {
                break;
            }
        }

        // Owned here until the part ends with its boundary line, so that a body cut off
        // before it leaves no file behind.
        std::unique_ptr<QTemporaryFile> uploadedFile;
        QByteArray fieldValue;
        // Content lines are not trimmed, unlike header lines, since their line ends belong to the
        // data. A line beyond the read limit arrives in pieces that are appended in order.
        while (readable(*m_tempFile, finished)) {
            const QByteArray line = m_tempFile->readLine(kMultipartReadBytes);
            if (line.startsWith(boundaryLine)) {
                if (!fieldName.isEmpty() && fileName.isEmpty()) {
                    // The CR LF ahead of a boundary belongs to the delimiter: the gathered bytes
                    // "abc\r\n" become the value "abc".
                    fieldValue.chop(2);
                    m_parameters.insert(fieldName, fieldValue);
                    qDebug("HttpRequest: set parameter %s=%s", fieldName.constData(), fieldValue.constData());
                } else if (!fieldName.isEmpty()) {
                    // A part whose boundary follows its headers directly has no content
                    // line: it yields an empty file, never a missing one.
                    if (!uploadedFile) {
                        uploadedFile = std::make_unique<QTemporaryFile>();
                        uploadedFile->open();
                    }
                    // Drops the same two delimiter bytes; the lower bound of 0 covers a file that
                    // was just created empty.
                    uploadedFile->resize(qMax<qint64>(0, uploadedFile->size() - 2));
                    uploadedFile->flush();
                    // Rewound so that whoever fetches the file reads it from its first byte.
                    uploadedFile->seek(0);
                    // For an upload the parameter holds the file name sent by the client, while
                    // the content is found under the same field name in m_uploadedFiles.
                    m_parameters.insert(fieldName, fileName);
                    qDebug("HttpRequest: set parameter %s=%s", fieldName.constData(), fileName.constData());
                    // A later file of the same field replaces the earlier one, which goes at once.
                    delete m_uploadedFiles.take(fieldName);
                    qDebug("HttpRequest: uploaded file size is %i", int(uploadedFile->size()));
                    // Ownership passes to the map here, and the destructor of the request deletes
                    // what is still in it.
                    m_uploadedFiles.insert(fieldName, uploadedFile.release());
                }
                // The last delimiter carries two more dashes, as in --xyz-- for the boundary xyz;
                // anything after it is left unread.
                if (line.contains(m_boundary + "--"))
                    finished = true;
                break;
            }
            // A part without a field name is still read up to its boundary, but its content is
            // dropped.
            if (fieldName.isEmpty())
                continue;
            if (fileName.isEmpty()) {
                // Only field values count towards m_currentSize here; readFromSocket() compares
                // the sum with the multipart limit after parsing.
                m_currentSize += line.size();
                fieldValue.append(line);
            } else {
                if (!uploadedFile) {
                    uploadedFile = std::make_unique<QTemporaryFile>();
                    uploadedFile->open();
                }
                if (uploadedFile->write(line) != line.size())
                    qCritical("HttpRequest: error writing temp file, %s", qPrintable(uploadedFile->errorString()));
            }
        }
    }
    if (m_tempFile->error() != QFileDevice::NoError)
        qCritical("HttpRequest: cannot read temp file, %s", qPrintable(m_tempFile->errorString()));
}
