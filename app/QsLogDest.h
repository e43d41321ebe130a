/*
 * Defines where log lines go and how a log file is rotated. A Destination takes a line together
 * with its level, and FileDestination adds a file, a text stream and a shared RotationStrategy.
 * The strategy interface covers the whole cycle: learn the file's size, add each message's size,
 * ask whether rotation is due, move the files, and supply the open mode. The create functions
 * return shared pointers to the base type, so callers need not know which kind of destination they
 * hold.
 */
#pragma once

#include "QsLogLevel.h"

#include <QFile>
#include <QObject>
#include <QTextStream>

#include <memory>

namespace QsLogging {

class Destination {
public:
    virtual ~Destination() = default;
    virtual void writeLine(const QString &message, Level level) = 0;
    virtual bool isUsable() = 0;
};
using DestinationPtr = std::shared_ptr<Destination>;

class RotationStrategy {
public:
    virtual ~RotationStrategy() = default;
    virtual void setFileInfo(const QFile &file) = 0;
    virtual void addMessageSize(const QString &message) = 0;
    virtual bool needsRotation() const = 0;
    virtual void rotateFiles() = 0;
    virtual QIODevice::OpenMode openModeFlag() const = 0;
};
using RotationStrategyPtr = std::shared_ptr<RotationStrategy>;

class NullRotationStrategy : public RotationStrategy {
public:
    void setFileInfo(const QFile &) override { }
    void addMessageSize(const QString &) override { }
    bool needsRotation() const override { return false; }
    void rotateFiles() override { }
    // A file opened with this flag loses its former content, which suits a strategy that keeps no
    // backups and never asks for rotation.
    QIODevice::OpenMode openModeFlag() const override { return QIODevice::Truncate; }
};

class SizeRotationStrategy : public RotationStrategy {
public:
    static constexpr int MaxBackupCount = 10;

    void setFileInfo(const QFile &file) override;
    void setFileInfo(const QString &path, qint64 size);
    void addMessageSize(const QString &message) override;
    bool needsRotation() const override;
    void rotateFiles() override;
    // Keeps what is already in the file, so the size handed to setFileInfo() has to count towards
    // the limit as well.
    QIODevice::OpenMode openModeFlag() const override { return QIODevice::Append; }

    void setMaxSize(qint64 bytes) { m_maxSizeInBytes = bytes; }
    void setKeptBackups(int backups);

    qint64 currentSizeInBytes() const { return m_currentSizeInBytes; }

protected:
    // The three disk operations are virtual so that a subclass can replace them. QFile::rename()
    // refuses to overwrite, so with these defaults a target that exists must be removed before a
    // file is renamed to it.
    virtual bool fileExists(const QString &path) { return QFile::exists(path); }
    virtual bool removeFile(const QString &path) { return QFile::remove(path); }
    virtual bool renameFile(const QString &from, const QString &to) { return QFile::rename(from, to); }

private:
    QString m_fileName;
    qint64 m_currentSizeInBytes = 0;
    qint64 m_maxSizeInBytes = 0;
    int m_backupsCount = 0;
};

// Writes each line and a line end to stderr, the "debugger output" of this platform.
class DebugOutputDestination : public Destination {
public:
    void writeLine(const QString &message, Level level) override;
    bool isUsable() override { return true; }
};

class FileDestination : public Destination {
public:
    FileDestination(const QString &filePath, RotationStrategyPtr rotationStrategy);
    void writeLine(const QString &message, Level level) override;
    bool isUsable() override { return m_file.isOpen(); }

private:
    // Declared before the stream and therefore destroyed after it: a stream attached to this file
    // can still flush its buffered text when the object goes away.
    QFile m_file;
    QTextStream m_outputStream;
    RotationStrategyPtr m_rotationStrategy;
};

using LogFunction = void (*)(const QString &message, Level level);

// Hands lines to a plain function or to a receiver's member named by a SIGNAL or SLOT text.
// QObject has to stay the first base class, because moc requires it.
class FunctorDestination : public QObject, public Destination {
    Q_OBJECT
public:
    explicit FunctorDestination(LogFunction f);
    FunctorDestination(QObject *receiver, const char *member);
    void writeLine(const QString &message, Level level) override;
    bool isUsable() override { return true; }

signals:
    // The level travels as int, a type the Qt meta-object system knows without registration, so
    // receivers declare an int parameter.
    void logMessageReady(const QString &message, int level);

private:
    LogFunction m_logFunction = nullptr;
};

enum LogRotationOption { DisableLogRotation = 0, EnableLogRotation = 1 };

DestinationPtr createFileDestination(const QString &filePath, LogRotationOption rotation, qint64 maxSizeBytes,
                                     int oldLogsToKeep);
DestinationPtr createDebugOutputDestination();
DestinationPtr createFunctorDestination(LogFunction f);
DestinationPtr createFunctorDestination(QObject *receiver, const char *member);

} // namespace QsLogging
