#pragma once

#include <QByteArray>
#include <QFileInfoList>

// The HTML page that lists a folder for the receiver: one link per entry with its size.
// Names are escaped in the text and percent-encoded in the links, so any name stays a
// name; plain names come out as they are.
namespace DirectoryListing {

QByteArray page(const QFileInfoList &entries);

// The entries a listing shows: files and sub-folders without hidden and system ones,
// sorted by name without regard to case.
QFileInfoList entriesOf(const QString &folder);

} // namespace DirectoryListing
