#pragma once

#include <QObject>

class HttpRequest;
class HttpResponse;

// Base of the request handlers: service() answers one complete request. One handler
// object serves every connection thread at once, so subclasses guard their own state.
class HttpRequestHandler : public QObject {
    Q_OBJECT
public:
    explicit HttpRequestHandler(QObject *parent = nullptr);
    ~HttpRequestHandler() override;

    virtual void service(HttpRequest &request, HttpResponse &response);
};
