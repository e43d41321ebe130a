/*
 * Implements the places a log line can go, and the renaming that keeps log files bounded. A file
 * destination asks its rotation strategy before each write, and the strategy only counts bytes and
 * moves files while the destination closes and reopens its own. The router calls writeLine() with
 * its mutex held, so the code here does not lock, and nothing called from it may log through the
 * router again.
 */
#include "QsLogDest.h"

#include <cstdio>

namespace QsLogging {

namespace {
// Reports troubles of the log itself; sending them through the router would wait for the mutex its
// caller already holds.
void toStderr(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stderr);
}
} // namespace

void SizeRotationStrategy::setFileInfo(const QFile &file)
{
    m_fileName = file.fileName();
    m_currentSizeInBytes = file.size();
}

void SizeRotationStrategy::setFileInfo(const QString &path, qint64 size)
{
    m_fileName = path;
    m_currentSizeInBytes = size;
}

// Counts UTF-8 bytes, the encoding the file is written in, rather than characters; the line feed
// is not included.
void SizeRotationStrategy::addMessageSize(const QString &message)
{
    m_currentSizeInBytes += message.toUtf8().size();
}

bool SizeRotationStrategy::needsRotation() const
{
    return m_currentSizeInBytes > m_maxSizeInBytes;
}

void SizeRotationStrategy::setKeptBackups(int backups)
{
    // Larger requests are cut to the maximum without notice.
    m_backupsCount = qMin(backups, MaxBackupCount);
}

// Expects the log file to be closed. Backups carry the suffixes .1, .2 and so on, with .1 the
// newest.
void SizeRotationStrategy::rotateFiles()
{
    // With no backups to keep, the full log is simply deleted.
    if (m_backupsCount == 0) {
        if (!removeFile(m_fileName))
            toStderr(QStringLiteral("QsLog: backup delete failed ") + m_fileName);
        return;
    }

    const QString pattern = m_fileName + QStringLiteral(".%1");
    int lastExisting = 0;
    for (int i = 1; i <= m_backupsCount; ++i) {
        if (!fileExists(pattern.arg(i)))
            break;
        // Capped one below the count so that the oldest backup is overwritten. With two backups,
        // both present, this gives 1: .1 moves to .2 and the log becomes .1.
        lastExisting = qMin(i, m_backupsCount - 1);
    }

    // Goes from the oldest down, so each name is vacated before the next newer file takes it.
    for (int i = lastExisting; i > 0; --i) {
        const QString from = pattern.arg(i);
        const QString to = pattern.arg(i + 1);
        removeFile(to);
        if (!renameFile(from, to))
            toStderr(QStringLiteral("QsLog: could not rename backup ") + from + QStringLiteral(" to ") + to);
    }

    const QString firstBackup = pattern.arg(1);
    // Needed when just one backup is kept: the loop above then has nothing to move and .1 is still
    // there.
    if (fileExists(firstBackup))
        removeFile(firstBackup);
    if (!renameFile(m_fileName, firstBackup))
        toStderr(QStringLiteral("QsLog: could not rename log ") + m_fileName + QStringLiteral(" to ") + firstBackup);
}

void DebugOutputDestination::writeLine(const QString &message, Level)
{
    const QByteArray bytes = message.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    // Flushed per line, so that the text is out even if the process dies right after.
    std::fflush(stderr);
}

FileDestination::FileDestination(const QString &filePath, RotationStrategyPtr rotationStrategy)
    : m_rotationStrategy(std::move(rotationStrategy))
{
    m_file.setFileName(filePath);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Text | m_rotationStrategy->openModeFlag()))
        toStderr(QStringLiteral("QsLog: could not open log file ") + filePath);
    m_outputStream.setDevice(&m_file);
    m_outputStream.setCodec("UTF-8");
    // Read after opening, so that bytes already in the file count towards the limit.
    m_rotationStrategy->setFileInfo(m_file);
}

void FileDestination::writeLine(const QString &message, Level)
{
    // Counted before writing: the line that would cross the limit triggers the rotation and goes
    // into the new file.
    m_rotationStrategy->addMessageSize(message);
    if (m_rotationStrategy->needsRotation()) {
        // The stream lets go of the file before it is closed and renamed.
        m_outputStream.setDevice(nullptr);
        m_file.close();
        m_rotationStrategy->rotateFiles();
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Text | m_rotationStrategy->openModeFlag()))
            toStderr(QStringLiteral("QsLog: could not reopen log file ") + m_file.fileName());
        m_rotationStrategy->setFileInfo(m_file);
        m_outputStream.setDevice(&m_file);
        // Setting a device resets the codec, so it is chosen again as in the constructor.
        m_outputStream.setCodec("UTF-8");
    }
    if (!m_file.isOpen())
        return; // lost, as reported when the file could not be opened
    m_outputStream << message << '\n';
    m_outputStream.flush();
}

FunctorDestination::FunctorDestination(LogFunction f)
    : m_logFunction(f)
{
}

FunctorDestination::FunctorDestination(QObject *receiver, const char *member)
{
    // Queued, so the receiver's slot runs later from its own thread's event loop and not under the
    // router's mutex.
    connect(this, SIGNAL(logMessageReady(QString, int)), receiver, member, Qt::QueuedConnection);
}

void FunctorDestination::writeLine(const QString &message, Level level)
{
    // The function runs directly in the logging thread and gets every level, while the signal
    // leaves out Trace lines.
    if (m_logFunction)
        m_logFunction(message, level);
    if (level > TraceLevel)
        emit logMessageReady(message, level);
}

DestinationPtr createFileDestination(const QString &filePath, LogRotationOption rotation, qint64 maxSizeBytes,
                                     int oldLogsToKeep)
{
    // Without rotation the size and backup count are ignored.
    if (rotation == EnableLogRotation) {
        auto strategy = std::make_shared<SizeRotationStrategy>();
        strategy->setMaxSize(maxSizeBytes);
        strategy->setKeptBackups(oldLogsToKeep);
        return std::make_shared<FileDestination>(filePath, strategy);
    }
    return std::make_shared<FileDestination>(filePath, std::make_shared<NullRotationStrategy>());
}

DestinationPtr createDebugOutputDestination()
{
    return std::make_shared<DebugOutputDestination>();
}

DestinationPtr createFunctorDestination(LogFunction f)
{
    return std::make_shared<FunctorDestination>(f);
}

DestinationPtr createFunctorDestination(QObject *receiver, const char *member)
{
    return std::make_shared<FunctorDestination>(receiver, member);
}

} // namespace QsLogging
