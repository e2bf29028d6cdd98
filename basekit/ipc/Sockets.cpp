#include "basekit/ipc/Sockets.h"

#include "basekit/ErrorText.h"
#include "basekit/Text.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

constexpr int ChunkSize = 16 * 1024;

// The system counts the starts, and cleans up after the last.
class WinsockUse {
public:
    WinsockUse()
    {
        WSADATA data;
        if (::WSAStartup(MAKEWORD(2, 0), &data) != 0) throw "Could not start WSA";
    }
    WinsockUse(const WinsockUse&) = delete;
    WinsockUse& operator=(const WinsockUse&) = delete;
    ~WinsockUse() { ::WSACleanup(); }
};

bool waitUntilWritable(SOCKET socket)
{
    fd_set sockets{1, {socket}};
    return ::select(0, nullptr, &sockets, nullptr, nullptr) == 1;
}

std::string lastSocketErrorText()
{
    return toAnsi(errorText(::WSAGetLastError()));
}

} // namespace

struct SocketHandler::Connection {
    ~Connection() { close(); }

    void close()
    {
        if (socket != INVALID_SOCKET) ::closesocket(std::exchange(socket, INVALID_SOCKET));
    }

    WinsockUse winsock;
    SOCKET socket = INVALID_SOCKET;
    std::string partialLine;
};

SocketHandler::SocketHandler() : m_connection(std::make_shared<Connection>())
{
    m_connection->socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (m_connection->socket == INVALID_SOCKET) throw "INVALID_SOCKET";
}

std::string SocketHandler::ReceiveLine(int& error)
{
    std::string& line = m_connection->partialLine;
    while (!line.ends_with('\n')) {
        if (line.size() > MaxLineLength) {
            error = WSAEMSGSIZE;
            line = {};
            return {};
        }
        // Nothing beyond the line is taken, so that SocketSelect still sees the next one.
        char chunk[ChunkSize];
        int count = ::recv(m_connection->socket, chunk, ChunkSize, MSG_PEEK);
        if (count > 0) {
            const auto throughLineEnd = static_cast<int>(std::find(chunk, chunk + count - 1, '\n') - chunk) + 1;
            count = ::recv(m_connection->socket, chunk, throughLineEnd, 0);
        }
        if (count == 0) break;
        if (count == SOCKET_ERROR) {
            error = ::WSAGetLastError();
            return {};
        }
        line.append(chunk, count);
    }
    return std::exchange(line, {});
}

std::string SocketHandler::ReceiveBytes(int&)
{
    std::string bytes = std::exchange(m_connection->partialLine, {});
    for (u_long waiting = 0; ::ioctlsocket(m_connection->socket, FIONREAD, &waiting) == 0 && waiting > 0;) {
        char chunk[ChunkSize];
        const int count = ::recv(m_connection->socket, chunk, ChunkSize, 0);
        if (count <= 0) break;
        bytes.append(chunk, count);
    }
    return bytes;
}

bool SocketHandler::SendLine(std::string line)
{
    return SendBytes(line += '\n');
}

bool SocketHandler::SendBytes(std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto length = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
        const int count = ::send(m_connection->socket, bytes.data(), length, 0);
        if (count != SOCKET_ERROR)
            bytes.remove_prefix(count);
        else if (::WSAGetLastError() != WSAEWOULDBLOCK || !waitUntilWritable(m_connection->socket))
            return false;
    }
    return true;
}

void SocketHandler::Close()
{
    m_connection->close();
}

SocketClient::SocketClient(const std::string& host, int port)
{
    addrinfo wanted{};
    wanted.ai_family = AF_INET;
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int error = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &wanted, &found))
        throw toAnsi(errorText(error));
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> address(found, &::freeaddrinfo);
    if (::connect(m_connection->socket, address->ai_addr, static_cast<int>(address->ai_addrlen)) != 0)
        throw lastSocketErrorText();
}

SocketServer::SocketServer(int port, int connections, TypeSocket type)
{
    const SOCKET socket = m_connection->socket;
    u_long isNonBlocking = type == TypeSocket::NonBlocking;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = ::htons(static_cast<u_short>(port));
    if (!std::in_range<u_short>(port) || ::ioctlsocket(socket, FIONBIO, &isNonBlocking) != 0 ||
        ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket, connections) != 0)
        throw "INVALID_SOCKET";
}

std::unique_ptr<SocketHandler> SocketServer::Accept()
{
    auto connection = std::make_shared<Connection>();
    connection->socket = ::accept(m_connection->socket, nullptr, nullptr);
    if (connection->socket != INVALID_SOCKET) return std::make_unique<SocketHandler>(SocketHandler(connection));
    if (::WSAGetLastError() == WSAEWOULDBLOCK) return nullptr;
    throw "Invalid SocketHandler";
}

int SocketServer::Port() const
{
    sockaddr_in address{};
    int size = sizeof address;
    ::getsockname(m_connection->socket, reinterpret_cast<sockaddr*>(&address), &size);
    return ::ntohs(address.sin_port);
}

SocketSelect::SocketSelect(const SocketHandler* first, const SocketHandler* second, TypeSocket type)
{
    fd_set sockets{};
    for (const SocketHandler* handler : {first, second})
        if (handler) FD_SET(handler->m_connection->socket, &sockets);
    timeval oneMicrosecond{0, 1};
    if (::select(0, &sockets, nullptr, nullptr, type == TypeSocket::Blocking ? nullptr : &oneMicrosecond) ==
        SOCKET_ERROR)
        throw "Error in select";
    for (const SocketHandler* handler : {first, second})
        if (handler && FD_ISSET(handler->m_connection->socket, &sockets))
            m_readable.push_back(handler->m_connection.get());
}

bool SocketSelect::Readable(const SocketHandler* handler) const
{
    return handler && std::ranges::count(m_readable, handler->m_connection.get()) > 0;
}
