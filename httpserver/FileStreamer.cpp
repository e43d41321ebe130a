/*
 * Copies a file into a response piece by piece until the file ends, a read yields nothing or the
 * client is gone.
 */
#include "FileStreamer.h"

#include "HttpResponse.h"

#include <QIODevice>

namespace FileStreamer {

bool send(QIODevice &file, HttpResponse &response, QByteArray *copy)
{
    while (!file.atEnd() && response.isConnected()) {
        const QByteArray piece = file.read(kPieceBytes);
        if (piece.isEmpty())
            return false;
        response.write(piece);
        if (copy)
            copy->append(piece);
    }
    return file.atEnd();
}

} // namespace FileStreamer
