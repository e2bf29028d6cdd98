// Line-oriented TCP conversations over IPv4. Text is 8-bit and a line ends with LF.
// Failures to set up are thrown: fixed texts as const char*, a client's connection error as std::string.
#pragma once

#include "basekit/Export.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class TypeSocket { Blocking, NonBlocking };

// Copies share one socket, which is closed by Close or with the last copy.
class BASEKIT_API SocketHandler {
public:
    static constexpr std::size_t MaxLineLength = 16 * 1024 * 1024;

    virtual ~SocketHandler() = default;

    // Gives the line with its LF, or without when the peer has closed. A failure gives the empty text and the socket
    // error: after WSAEWOULDBLOCK the next call goes on with the same line, and WSAEMSGSIZE means it was too long.
    std::string ReceiveLine(int& error);
    // Whatever is waiting, without blocking. The argument is never written.
    std::string ReceiveBytes(int& error);
    // These return once every byte is out, or false when the socket fails.
    bool SendLine(std::string line);
    bool SendBytes(std::string_view bytes);
    void Close();

protected:
    struct Connection;

    SocketHandler();
    explicit SocketHandler(std::shared_ptr<Connection> connection) : m_connection(std::move(connection)) {}

    std::shared_ptr<Connection> m_connection;

    friend class SocketServer;
    friend class SocketSelect;
};

class BASEKIT_API SocketClient : public SocketHandler {
public:
    SocketClient(const std::string& host, int port);
};

class BASEKIT_API SocketServer : public SocketHandler {
public:
    // Listens on every local address. With port 0 the system picks a free one.
    SocketServer(int port, int connections, TypeSocket type = TypeSocket::Blocking);

    // Null when a non-blocking server has no connection waiting.
    std::unique_ptr<SocketHandler> Accept();
    int Port() const;
};

// Waits until one of the sockets is readable; a non-blocking one only looks.
class BASEKIT_API SocketSelect {
public:
    explicit SocketSelect(const SocketHandler* first, const SocketHandler* second = nullptr,
                          TypeSocket type = TypeSocket::Blocking);

    bool Readable(const SocketHandler* handler) const;

private:
    std::vector<const SocketHandler::Connection*> m_readable;
};
