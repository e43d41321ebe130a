#include "HttpRequest.h"

#include <QIODevice>
#include <QtGlobal>

// Multipart bodies are not read yet: refuse them cleanly.
void HttpRequest::readMultipartBody(QIODevice *)
{
    qWarning("HttpRequest: multipart bodies are not supported");
    m_status = abort;
}

void HttpRequest::parseMultiPartFile()
{
}
