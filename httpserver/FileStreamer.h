#pragma once

#include <QByteArray>

class HttpResponse;
class QIODevice;

// Sends an open file as the body of an answer in pieces, so large files never sit whole
// in memory, and optionally keeps a copy of what was sent for the cache.
namespace FileStreamer {

const qint64 kPieceBytes = 65536;

// True when the file was read to its end without an error and handed to the response.
// copy receives what was sent; it is the file only when this is true and its size is
// the size the file had when it was opened.
bool send(QIODevice &file, HttpResponse &response, QByteArray *copy);

} // namespace FileStreamer
