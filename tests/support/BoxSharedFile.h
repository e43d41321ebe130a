#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

// The box's side of file sharing: it reads the PC's "auth" and "Openfile" lines from its
// command channel and fetches the announced file from the PC's web server.
namespace BoxSharedFile {

struct Announcement {
    bool valid = false;
    int port = -1;           // from "auth"
    QByteArray encodedPath;  // as announced, after "Open /"
    QString path;            // decoded
    QByteArray mimeType;
};

// The last complete announcement in the command-channel bytes.
Announcement parse(const QByteArray &commandChannelBytes);

struct HttpAnswer {
    int status = 0; // 0 when no answer came
    QByteArray headers;
    QByteArray body;
};

// GET (or another method) of a raw request target, one connection, blocking.
HttpAnswer fetch(const QHostAddress &host, int port, const QByteArray &target, const QByteArray &method = "GET",
                 int timeoutMs = 10000);
// The same from one of this host's addresses, as another machine on the network would ask.
HttpAnswer fetchFrom(const QHostAddress &source, const QHostAddress &host, int port, const QByteArray &target,
    const QByteArray &method = "GET", int timeoutMs = 10000);

} // namespace BoxSharedFile
