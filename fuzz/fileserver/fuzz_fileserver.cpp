// libFuzzer target for the file server's request path: raw bytes are parsed as one
// request and answered by the static file controller over an in-memory socket. The data
// folder holds a link to a file outside it; its content must never show up in an answer.
#include "HttpRequest.h"
#include "HttpResponse.h"
#include "StaticFileController.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
// Stands in two files outside the docroot and is searched for in each answer.
const QByteArray kSecret = "outside-secret-7f3a";

// A failed or short write aborts, since without these files the search for the secret would prove
// nothing.
void writeFile(const QString &name, const QByteArray &content)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        abort();
}

// Called once. The data home and the application name are set before the controller is made, and
// together they name the docroot that is filled here. The static directory object keeps the files
// on disk until the process ends.
StaticFileController *makeController()
{
    static QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    QCoreApplication::setApplicationName(QStringLiteral("CorvaneCastClient"));
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so both
    // are static like the application itself.
    static int argc = 1;
    static char name[] = "fuzz_fileserver";
    static char *argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");

    const QString docroot = home.filePath(QStringLiteral("data/CorvaneCastClient"));
    QDir().mkpath(docroot + QStringLiteral("/sub"));
    QDir().mkpath(home.filePath(QStringLiteral("outside")));
    writeFile(home.filePath(QStringLiteral("outside/secret.txt")), kSecret);
    // This name begins with the docroot's full path, so a prefix check without a closing slash
    // would wrongly accept it.
    writeFile(home.filePath(QStringLiteral("data/CorvaneCastClient-secret.txt")), kSecret);
    writeFile(docroot + QStringLiteral("/index.html"), "<p>index</p>");
    writeFile(docroot + QStringLiteral("/sub/a.txt"), "a");
    // One link leads to a file and the other to a folder, so a path such as /dir/secret.txt also
    // tests a link in the middle of a path.
    QFile::link(home.filePath(QStringLiteral("outside/secret.txt")), docroot + QStringLiteral("/link"));
    QFile::link(home.filePath(QStringLiteral("outside")), docroot + QStringLiteral("/dir"));
    return new StaticFileController(nullptr);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static StaticFileController *controller = makeController();

    QByteArray input(reinterpret_cast<const char *>(data), int(size));
    QBuffer in(&input);
    in.open(QIODevice::ReadOnly);
    HttpRequest request;
    // Also ends when the input runs out in the middle of a request; such an input, like an aborted
    // one, is not answered.
    while (in.bytesAvailable() && request.getStatus() != HttpRequest::complete
        && request.getStatus() != HttpRequest::abort)
        request.readFromSocket(&in);
    if (request.getStatus() != HttpRequest::complete)
        return 0;

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    HttpResponse response(&out);
    controller->service(request, response);
    // Finishes the answer if the controller has not, as the connection handler does, before the
    // output is searched.
    if (!response.hasSentLastPart())
        response.write(QByteArray(), true);
    if (out.data().contains(kSecret))
        abort();
    return 0;
}
