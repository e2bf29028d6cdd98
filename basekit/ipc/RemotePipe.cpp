#include "basekit/ipc/RemotePipe.h"

#include "basekit/CritSect.h"

#include <new>
#include <utility>

namespace {

constexpr DWORD MaxInstances = 2;
constexpr DWORD DefaultTimeoutMilliseconds = 1000;
constexpr DWORD RetryMilliseconds = 100;

CritSect registrationSync;
PipeCallback registration{};

void forwardToRegistered(RemotePipe* pipe, const void* bytes, unsigned count, int extra)
{
    std::unique_lock lock(registrationSync);
    const auto receive = registration.receive;
    lock.unlock();
    if (receive) receive(pipe, bytes, count, extra);
}

} // namespace

bool RemotePipe::init(const std::wstring& name, ReceiveCallback onReceive, StateCallback onState, unsigned bufferSize,
                      bool isServer)
{
    close();
    if (isConnected()) return false; // called from within the callback
    m_onReceive = std::move(onReceive);
    m_onState = std::move(onState);
    m_stopEvent.reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const std::wstring fullName = LR"(\\.\pipe\)" + name;
    return m_stopEvent && (isServer ? openServer(fullName, bufferSize) : openClient(fullName));
}

bool RemotePipe::openServer(const std::wstring& fullName, unsigned bufferSize)
{
    if (bufferSize == 0) return false;
    std::vector<char> buffer(bufferSize);
    m_pipe.reset(::CreateNamedPipeW(fullName.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                    PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, MaxInstances, bufferSize,
                                    bufferSize, DefaultTimeoutMilliseconds, nullptr));
    if (m_pipe) m_readThread = std::thread(&RemotePipe::serveClients, this, std::move(buffer));
    return isConnected();
}

bool RemotePipe::openClient(const std::wstring& fullName)
{
    // The pipe stays busy for a moment after the previous client has left.
    do {
        m_pipe.reset(::CreateFileW(fullName.c_str(), GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr));
    } while (!m_pipe && ::GetLastError() == ERROR_PIPE_BUSY &&
             ::WaitNamedPipeW(fullName.c_str(), DefaultTimeoutMilliseconds));
    return isConnected();
}

bool RemotePipe::write(const void* bytes, unsigned count)
{
    const auto startWrite = [&](OVERLAPPED* io) { return ::WriteFile(m_pipe.get(), bytes, count, nullptr, io); };
    return isConnected() && await(startWrite) == count;
}

bool RemotePipe::close()
{
    if (!isConnected()) return false;
    ::SetEvent(m_stopEvent.get());
    if (m_readThread.get_id() == std::this_thread::get_id()) return true;
    if (m_readThread.joinable()) m_readThread.join();
    m_pipe.reset();
    return true;
}

void RemotePipe::serveClients(std::vector<char> buffer)
{
    const auto startConnect = [&](OVERLAPPED* io) { return ::ConnectNamedPipe(m_pipe.get(), io); };
    const auto startRead = [&](OVERLAPPED* io) {
        return ::ReadFile(m_pipe.get(), buffer.data(), static_cast<DWORD>(buffer.size()), nullptr, io);
    };
    // Passes on what the client sends until it leaves or the pipe is closed.
    const auto receive = [&] {
        while (!isStopping(0)) {
            const std::optional<DWORD> count = await(startRead);
            if (!count) return;
            if (m_onReceive) m_onReceive(this, buffer.data(), *count, 0);
        }
    };
    for (DWORD pause = 0; !isStopping(pause); ::DisconnectNamedPipe(m_pipe.get())) {
        // A client may have come, and even left again, before the wait for it began.
        const bool hasClient =
            await(startConnect) || ::GetLastError() == ERROR_PIPE_CONNECTED || ::GetLastError() == ERROR_NO_DATA;
        pause = hasClient ? 0 : RetryMilliseconds;
        if (hasClient) receive();
    }
}

bool RemotePipe::isStopping(DWORD waitMilliseconds) const
{
    return ::WaitForSingleObject(m_stopEvent.get(), waitMilliseconds) != WAIT_TIMEOUT;
}

// Runs one overlapped operation to its end, or cancels it when the pipe is closed. Gives the number of bytes moved.
std::optional<DWORD> RemotePipe::await(const std::function<BOOL(OVERLAPPED*)>& start)
{
    const UniqueKernelHandle done(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    OVERLAPPED io{};
    io.hEvent = done.get();
    if (!done) return std::nullopt;
    if (!start(&io)) {
        if (::GetLastError() != ERROR_IO_PENDING) return std::nullopt;
        const HANDLE events[] = {done.get(), m_stopEvent.get()};
        if (::WaitForMultipleObjects(std::size(events), events, FALSE, INFINITE) != WAIT_OBJECT_0)
            ::CancelIoEx(m_pipe.get(), &io);
    }
    DWORD count = 0;
    return ::GetOverlappedResult(m_pipe.get(), &io, &count, TRUE) ? std::optional(count) : std::nullopt;
}

RemotePipe* createNamedPipe()
{
    return new (std::nothrow) RemotePipe;
}

void registerPipeCallback(const PipeCallback* callback)
{
    const std::scoped_lock lock(registrationSync);
    registration = callback ? *callback : PipeCallback{};
}

bool openNamedPipe(RemotePipe* pipe, const wchar_t* name, unsigned bufferSize, bool isServer)
{
    try {
        return pipe && name && pipe->init(name, forwardToRegistered, {}, bufferSize, isServer);
    } catch (const std::exception&) {
        pipe->close();
        return false;
    }
}

bool writeNamedPipe(RemotePipe* pipe, const void* bytes, unsigned count)
{
    return pipe && pipe->write(bytes, count);
}

bool closeNamedPipe(RemotePipe* pipe)
{
    return pipe && pipe->close();
}

void releaseNamedPipe(RemotePipe* pipe)
{
    delete pipe;
}
