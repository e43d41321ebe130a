#pragma once

#include "ApiMessageHandlers.h"
#include "PlovexTCPServer.h"

// The local control API as a test starts it: the request handler and its server on a port of
// this PC; closed before the handler goes.
class ApiServer {
public:
    explicit ApiServer(int port)
        : m_server(&m_handlers)
    {
        m_server.listen(port);
    }
    ~ApiServer() { m_server.close(); }

    bool isListening() const { return m_server.isListening(); }

private:
    ApiMessageHandlers m_handlers;
    PlovexTCPServer m_server;
};
