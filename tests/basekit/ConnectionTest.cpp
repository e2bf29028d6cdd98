/*
 * Runs named pipes and sockets against real endpoints, with both ends in the same process. Pipe
 * data arrives through callbacks, so those tests wait for a signal before they check it. The
 * socket tests share a fixture whose server does not block, so they wait for readiness before they
 * accept or read a line.
 */
#include "basekit/DBUID.h"
#include "basekit/ErrorText.h"
#include "basekit/Text.h"
#include "basekit/ipc/RemotePipe.h"
#include "basekit/ipc/Sockets.h"

#include <gtest/gtest.h>

#include <future>

namespace {

using namespace std::chrono_literals;

TEST(RemotePipe, ServesOneClientAfterAnotherAndClosesUnderAnIdleOne)
{
    // A newly created name keeps the test apart from other pipes on the machine.
    const std::wstring name = uidToHexString(DBUID::create());
    std::string received;
    std::promise<void> complete;
    const auto collect = [&](RemotePipe*, const void* bytes, unsigned count, int) {
        // Data is collected up to the full stop, so the test does not depend on how the bytes are
        // split among calls.
        if (received.append(static_cast<const char*>(bytes), count).ends_with('.')) complete.set_value();
    };
    RemotePipe client;
    EXPECT_FALSE(client.init(name, {}, {}, 0, false));
    RemotePipe server;
    ASSERT_TRUE(server.init(name, collect, {}, 4, true));
    for (const std::string_view message : {"first, ", "second."}) {
        // The same object connects again, which ends its first connection; the server has to take
        // the second client after that.
        ASSERT_TRUE(client.init(name, {}, {}, 0, false));
        EXPECT_TRUE(client.write(message.data(), message.size()));
    }
    ASSERT_EQ(complete.get_future().wait_for(30s), std::future_status::ready);
    // The second client is still connected here, and closing must not wait for it to leave.
    EXPECT_TRUE(server.close());
    EXPECT_EQ(received, "first, second.");
    EXPECT_FALSE(client.write("x", 1));
}

TEST(RemotePipe, ThePlainFunctionsForwardToTheRegisteredCallback)
{
    // Static, because the callback is a lambda without captures. It is reset below so that a
    // repeated run does not see the old count.
    static std::atomic<unsigned> receivedCount;
    receivedCount = 0;
    const PipeCallback callback{[](RemotePipe*, const void*, unsigned count, int) {
                                    receivedCount = count;
                                    receivedCount.notify_all();
                                },
                                nullptr};
    registerPipeCallback(&callback);
    const std::wstring name = uidToHexString(DBUID::create());
    using Pipe = std::unique_ptr<RemotePipe, decltype(&releaseNamedPipe)>;
    const Pipe server(createNamedPipe(), &releaseNamedPipe);
    const Pipe client(createNamedPipe(), &releaseNamedPipe);
    ASSERT_TRUE(openNamedPipe(server.get(), name.c_str(), 64, true));
    ASSERT_TRUE(openNamedPipe(client.get(), name.c_str(), 64, false));
    ASSERT_TRUE(writeNamedPipe(client.get(), "abc", 3));
    // Returns once the count is no longer 0.
    receivedCount.wait(0);
    EXPECT_EQ(receivedCount, 3u);
    EXPECT_TRUE(closeNamedPipe(client.get()));
    EXPECT_FALSE(writeNamedPipe(client.get(), "abc", 3));
}

class Sockets : public testing::Test {
protected:
    void connect()
    {
        client.emplace("127.0.0.1", server.Port());
        // Accept() gives null when nobody is waiting, so the pending connection is awaited first.
        ASSERT_TRUE(SocketSelect(&server).Readable(&server));
        peer = server.Accept();
    }

    std::string receiveLine()
    {
        EXPECT_TRUE(SocketSelect(&server, peer.get()).Readable(peer.get()));
        error = 0;
        return peer->ReceiveLine(error);
    }

    // Port 0 lets the system pick a free port, which connect() then asks for.
    SocketServer server{0, 1, TypeSocket::NonBlocking};
    std::optional<SocketClient> client;
    std::unique_ptr<SocketHandler> peer;
    int error = 0;
};

TEST_F(Sockets, LinesSurviveBeingSentInPieces)
{
    EXPECT_EQ(server.Accept(), nullptr);
    connect();
    // The copy must keep the connection open after the original is gone.
    SocketHandler copy = *client;
    client.reset();
    copy.SendBytes("ab");
    // Without a line end nothing is returned yet, but "ab" must be kept and lead the next line.
    EXPECT_EQ(receiveLine(), "");
    EXPECT_EQ(error, WSAEWOULDBLOCK);
    copy.SendBytes("c\nnext\nrest");
    copy.Close();
    EXPECT_EQ(receiveLine(), "abc\n");
    EXPECT_EQ(receiveLine(), "next\n");
    // The rest has no line end, so it is fetched as plain bytes; it must still arrive although the
    // sender has closed.
    EXPECT_EQ(peer->ReceiveBytes(error), "rest");
    EXPECT_FALSE(copy.SendLine("closed"));
}

TEST_F(Sockets, ALargeTextIsSentWholeButAnEndlessLineIsRefused)
{
    connect();
    const std::string text(SocketHandler::MaxLineLength, 'x');
    // Sends from a second thread, because a text larger than the socket buffers only gets through
    // while the other side reads. The first text is exactly at the limit, the second one character
    // over it and without a line end.
    auto sent = std::async(std::launch::async, [&] { return peer->SendLine(text) && peer->SendBytes(text + "x"); });
    EXPECT_EQ(client->ReceiveLine(error).size(), text.size() + 1);
    EXPECT_EQ(client->ReceiveLine(error), "");
    EXPECT_EQ(error, WSAEMSGSIZE);
    EXPECT_TRUE(sent.get());
}

TEST_F(Sockets, ARefusedConnectionThrowsTheSocketsError)
{
    // The port must be read before closing; afterwards nobody listens there and the connection is
    // refused.
    const int port = server.Port();
    server.Close();
    try {
        SocketClient("127.0.0.1", port);
        FAIL();
    } catch (const std::string& text) {
        EXPECT_EQ(text, toAnsi(errorText(WSAECONNREFUSED)));
    }
}

} // namespace
