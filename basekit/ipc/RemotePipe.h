// One end of a named pipe for one-way messages: clients write, and the server hands what it reads to a callback.
#pragma once

#include "basekit/Export.h"
#include "basekit/UniqueHandle.h"

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class BASEKIT_API RemotePipe {
public:
    // Runs on the server's read thread and must not throw. Messages are not framed: blocks can arrive split or
    // joined. The last argument is always 0.
    using ReceiveCallback = std::function<void(RemotePipe* pipe, const void* bytes, unsigned count, int)>;
    // Stored, but never called.
    using StateCallback = std::function<void(RemotePipe* pipe, int state)>;

    RemotePipe() = default;
    RemotePipe(const RemotePipe&) = delete;
    RemotePipe& operator=(const RemotePipe&) = delete;
    ~RemotePipe() { close(); }

    // The name is given without the \\.\pipe\ prefix. A server takes one client after the other.
    [[nodiscard]] bool init(const std::wstring& name, ReceiveCallback onReceive, StateCallback onState,
                            unsigned bufferSize, bool isServer);
    // True when all bytes were written.
    [[nodiscard]] bool write(const void* bytes, unsigned count);
    // False when the pipe was not open. From within the callback it only stops the receiving.
    bool close();
    bool isConnected() const { return static_cast<bool>(m_pipe); }

private:
    bool openServer(const std::wstring& fullName, unsigned bufferSize);
    bool openClient(const std::wstring& fullName);
    void serveClients(std::vector<char> buffer);
    bool isStopping(DWORD waitMilliseconds) const;
    std::optional<DWORD> await(const std::function<BOOL(OVERLAPPED*)>& start);

    ReceiveCallback m_onReceive;
    StateCallback m_onState;
    UniqueFile m_pipe;
    UniqueKernelHandle m_stopEvent;
    std::thread m_readThread;
};

// The same for programs that cannot use the class, with one receive callback for the whole process.
extern "C" {

struct PipeCallback {
    void (*receive)(RemotePipe* pipe, const void* bytes, unsigned count, int);
    void* user; // stored, but never passed on
};

BASEKIT_API RemotePipe* createNamedPipe();
BASEKIT_API void registerPipeCallback(const PipeCallback* callback);
BASEKIT_API bool openNamedPipe(RemotePipe* pipe, const wchar_t* name, unsigned bufferSize, bool isServer);
BASEKIT_API bool writeNamedPipe(RemotePipe* pipe, const void* bytes, unsigned count);
BASEKIT_API bool closeNamedPipe(RemotePipe* pipe);
BASEKIT_API void releaseNamedPipe(RemotePipe* pipe);
}
