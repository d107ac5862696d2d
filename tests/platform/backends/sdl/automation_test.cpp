// The automation socket: request parsing, screenshot paths and the server's socket handling.
#include "platform/backends/sdl/automation.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

using namespace platform::sdl;
namespace fs = std::filesystem;
using Kind = AutomationRequest::Kind;

namespace {

TEST(AutomationRequests, WellFormedRequests) {
    struct Case {
        const char* line;
        Kind kind;
    } cases[] = {
        {"tree", Kind::Tree},
        {"  prefs \r", Kind::Prefs},
        {"stats", Kind::Stats},
        {"click /GameScreen/box/next", Kind::Click},
        {"ads", Kind::Ads},
        {"log", Kind::Log},
        {"tap 10 20.5", Kind::Tap},
        {"drag 1 2 3 4 250", Kind::Drag},
        {"wheel 5 6 -2", Kind::Wheel},
        {"key back", Kind::KeyBack},
        {"wait 0", Kind::Wait},
        {"screenshot /tmp/shot.png", Kind::Screenshot},
        {"drop /tmp/cat photo.jpg", Kind::Drop},
    };
    for (const Case& c : cases) {
        const ParsedRequest p = parseAutomationRequest(c.line);
        ASSERT_TRUE(p.request) << c.line << ": " << p.error;
        EXPECT_EQ(p.request->kind, c.kind) << c.line;
    }
}

TEST(AutomationRequests, ArgumentsAreRead) {
    const auto drag = parseAutomationRequest("drag 1 2.5 -3 4e2 250").request;
    ASSERT_TRUE(drag);
    EXPECT_FLOAT_EQ(drag->x1, 1);
    EXPECT_FLOAT_EQ(drag->y1, 2.5f);
    EXPECT_FLOAT_EQ(drag->x2, -3);
    EXPECT_FLOAT_EQ(drag->y2, 400);
    EXPECT_EQ(drag->milliseconds, 250);
    // An object path keeps its inner spaces (scene names have them).
    const auto click = parseAutomationRequest("click  /Main Camera/child ").request;
    ASSERT_TRUE(click);
    EXPECT_EQ(click->argument, "/Main Camera/child");
    EXPECT_EQ(parseAutomationRequest("drop /photos/my cat.jpg").request->argument,
              "/photos/my cat.jpg");
    EXPECT_EQ(parseAutomationRequest("wait 12").request->frames, 12);
    EXPECT_FLOAT_EQ(parseAutomationRequest("wheel 0 0 1.5").request->steps, 1.5f);
}

TEST(AutomationRequests, BadRequestsSayWhy) {
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"", "empty request"},
        {"   ", "empty request"},
        {"jump", "unknown request 'jump'"},
        {"tree now", "usage: tree"},
        {"click", "usage: click PATH"},
        {"tap 1", "usage: tap X Y"},
        {"tap x 2", "'x' is not a window coordinate"},
        {"tap nan 2", "'nan' is not a window coordinate"},
        {"tap 1e99 2", "is not a window coordinate"},
        {"drag 1 2 3 4", "usage: drag"},
        {"drag 1 2 3 4 -1", "MS must be"},
        {"drag 1 2 3 4 60001", "MS must be"},
        {"drag 1 2 3 4 2.5", "MS must be"},
        {"wheel 1 2 inf", "STEPS must be"},
        {"wheel 1 2 5000", "STEPS must be"},
        {"key home", "usage: key back"},
        {"drop", "usage: drop FILE"},
        {"drop cat.jpg", "an absolute path"},
        {"wait -1", "N must be"},
        {"wait 100001", "N must be"},
        {"wait ten", "N must be"},
        {"tree\x01", "control characters"},
    };
    for (const Case& c : cases) {
        const ParsedRequest p = parseAutomationRequest(c.line);
        EXPECT_FALSE(p.request) << c.line;
        EXPECT_NE(p.error.find(c.error), std::string::npos) << c.line << " -> " << p.error;
    }
}

TEST(AutomationRequests, ScreenshotsGoOnlyToAbsolutePathsInExistingFolders) {
    const fs::path dir = fs::temp_directory_path();
    // What the game would wait on, or follow out of the folder.
    test_support::TempFolder work("automation-shots");
    const fs::path fifo = work / "pipe.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path link = work / "link.png";
    // The link's target is the very path that the first row of the table allows. Its refusal
    // therefore shows that the link itself is judged, not what it points to.
    fs::create_symlink(dir / "shot.png", link);
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    // It stands for a regular file that already exists, which a new screenshot may replace.
    std::ofstream(work / "old.png") << "an older picture";
    struct Case {
        std::string file;
        const char* problem; // Empty: allowed.
    } cases[] = {
        {(dir / "shot.png").string(), ""},
        {"shot.png", "absolute path"},
        {"./shot.png", "absolute path"},
        {(dir / ".." / "shot.png").string(), "'..'"},
        {(dir / "." / "shot.png").string(), "'..'"},
        {(dir / "no-such-folder-x" / "shot.png").string(), "folder does not exist"},
        {dir.string() + "/", "needs a file name"},
        {(dir.parent_path() / dir.filename()).string(), "names a folder"},
        {fifo.string(), "not a regular file"},
        {link.string(), "not a regular file"},
        {(work / "old.png").string(), ""},
    };
    for (const Case& c : cases) {
        const std::string problem = screenshotPathProblem(c.file);
        // An allowed path has to be compared for equality: searching for an empty string succeeds
        // in every message, so the other branch would pass whatever the problem was.
        if (*c.problem == '\0')
            EXPECT_EQ(problem, "") << c.file;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.file << " -> " << problem;
    }
    // The parser applies the path rule itself, so a bad path never becomes a request that somebody
    // has to check later.
    EXPECT_FALSE(parseAutomationRequest("screenshot relative.png").request);
}

TEST(AutomationReplies, AreOneLineEvenForNamesThatAreNotUtf8) {
    // The name holds a byte that can't occur in UTF-8 and a raw newline. The first would make
    // strict JSON output fail, the second would split the reply into two lines for a client that
    // reads line by line.
    const std::string line = replyLine({{"name", std::string("bad\xff name\nnext")}});
    EXPECT_EQ(line.back(), '\n');
    // The first newline found is also the last character, so there is exactly one.
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    EXPECT_NE(line.find("bad\xef\xbf\xbd name"), std::string::npos) << line; // U+FFFD
}

// --- the server ----------------------------------------------------------------------------

class AutomationServerTest : public ::testing::Test {
protected:
    // Only the path is chosen here. Each test opens the server itself, because some must first put
    // something else at that path.
    void SetUp() override { path = dir / "auto.sock"; }

    // Returns a connected descriptor that the caller has to close. The kernel completes the
    // connection as soon as the server listens, before the server accepts it, so tests may connect
    // and even send before the first poll().
    int connectClient() {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        // Copies at most the size of the field and always ends it with a zero byte; a longer path
        // would be cut short here.
        std::snprintf(a.sun_path, sizeof(a.sun_path), "%s", path.c_str());
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);
        // A reply or a close that never comes fails the test instead of holding it forever.
        const timeval limit{5, 0};
        // The limit matters for the blocking recv calls in the tests. readLine() doesn't wait in
        // recv and is bounded by its own count of rounds.
        EXPECT_EQ(::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit)), 0);
        return fd;
    }
    static void sendText(int fd, const std::string& text) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
        // SIGPIPE would end the whole test program. A failed ASSERT leaves only this helper, not
        // the test that called it.
        ASSERT_EQ(::send(fd, text.data(), text.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(text.size()));
    }
    // Polls the server until a whole reply line arrives on `fd`.
    std::string readLine(AutomationServer& server, int fd) {
        std::string line;
        // Server and client share this thread, so the loop has to alternate between letting the
        // server work and looking for bytes. With 2000 rounds of at least a millisecond it gives
        // up after two seconds or a little more.
        for (int k = 0; k < 2000; ++k) {
            server.poll();
            char c;
            // One byte at a time, so that whatever follows the newline stays in the socket for the
            // next call. Both "nothing there yet" (-1) and "closed" (0) end the inner loop and
            // lead to another poll.
            while (::recv(fd, &c, 1, MSG_DONTWAIT) == 1) {
                if (c == '\n')
                    return line;
                line += c;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // ASSERT can't be used in a function that returns a value, so the failure is recorded and
        // the partial line handed back.
        ADD_FAILURE() << "no reply";
        return line;
    }
    // Polls until the server hands out a request, for at least two seconds. An empty result means
    // none came, so callers assert on it before they read it.
    std::optional<AutomationServer::Request> nextRequest(AutomationServer& server) {
        for (int k = 0; k < 2000; ++k) {
            server.poll();
            if (auto r = server.nextRequest())
                return r;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::nullopt;
    }

    // Must be declared before dir, which is initialised from it; members are built in this order
    // and destroyed in reverse.
    test_support::TempFolder temp{"twinsight-automation"};
    const fs::path dir = temp.path();
    fs::path path;
    std::string error;
};

TEST_F(AutomationServerTest, TheSocketIsOnlyItsOwnersAndGoesAwayWithTheServer) {
    {
        // The inner block ends the server's life before the last check, which looks for the socket
        // file after the server is gone.
        auto server = AutomationServer::open(path, error);
        ASSERT_TRUE(server) << error;
        struct stat st {};
        // lstat looks at the entry itself, so a link to a socket would not pass for one.
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISSOCK(st.st_mode));
        // Read and write for the owner and nothing for group or others; otherwise other users of
        // the machine could connect and drive the game.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    // symlink_status doesn't follow links, so even a dangling link left at the path would be
    // noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
}

TEST_F(AutomationServerTest, RefusesAPathThatIsNotASocketAndLeavesItAlone) {
    { std::ofstream(path) << "precious"; }
    EXPECT_FALSE(AutomationServer::open(path, error));
    EXPECT_NE(error.find("not a socket"), std::string::npos) << error;
    // Reading the word back proves that the refused open neither emptied nor replaced the file.
    std::ifstream in(path);
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "precious");

    const fs::path link = dir / "link.sock";
    fs::create_symlink(path, link);
    EXPECT_FALSE(AutomationServer::open(link, error)) << "a symbolic link is no socket";
}

TEST_F(AutomationServerTest, ReplacesAStaleSocketButNotALiveOne) {
    {
        // A socket file nobody listens on any more: what a crashed run leaves.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::snprintf(a.sun_path, sizeof(a.sun_path), "%s", path.c_str());
        // bind creates the socket file, and closing the descriptor doesn't remove it. As listen
        // was never called, a connection to it is refused, which tells a stale socket from a live
        // one.
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);
        ::close(fd);
    }
    // Kept in a variable of the test's outer scope, because the second open must find a server
    // that is still listening.
    auto first = AutomationServer::open(path, error);
    ASSERT_TRUE(first) << error;
    EXPECT_FALSE(AutomationServer::open(path, error));
    EXPECT_NE(error.find("another program"), std::string::npos) << error;
    EXPECT_TRUE(fs::exists(fs::symlink_status(path))) << "the live socket stays";
}

TEST_F(AutomationServerTest, RefusesAPathTooLongForASocket) {
    // The name alone has 200 characters, more than the path field of a socket address holds (108
    // bytes on Linux). Cutting it short would create the socket at a different path.
    EXPECT_FALSE(AutomationServer::open(dir / std::string(200, 'x'), error));
    EXPECT_NE(error.find("bytes"), std::string::npos) << error;
}

TEST_F(AutomationServerTest, EachClientsRequestsRunOneAfterAnother) {
    auto server = AutomationServer::open(path, error);
    ASSERT_TRUE(server) << error;
    const int a = connectClient();
    const int b = connectClient();
    // All three lines are sent before the server polls for the first time, so the order in which
    // they come out is the server's choice and not a matter of timing.
    sendText(a, "first\nsecond\n");
    sendText(b, "other\n");

    auto r1 = nextRequest(*server);
    ASSERT_TRUE(r1);
    auto r2 = nextRequest(*server);
    ASSERT_TRUE(r2);
    // Compared as sets, since either client may be served first. What must not turn up here is
    // "second".
    EXPECT_EQ(std::set<std::string>({r1->line, r2->line}),
              std::set<std::string>({"first", "other"}))
        << "a's second request waits for the first one's reply";
    EXPECT_FALSE(server->nextRequest());

    // Replies are addressed by the client stored in the request, so the test first finds out which
    // of the two came from a.
    const auto& fromA = r1->line == "first" ? *r1 : *r2;
    server->reply(fromA.client, {{"n", 1}});
    EXPECT_EQ(readLine(*server, a), R"({"n":1})");
    // Only the reply to "first" releases the next line of the same client; b's request is still
    // unanswered and doesn't hold it up.
    auto r3 = nextRequest(*server);
    ASSERT_TRUE(r3);
    EXPECT_EQ(r3->line, "second");
    ::close(a);
    ::close(b);
}

TEST_F(AutomationServerTest, AnOverlongRequestIsAnsweredAndTheClientGoesOn) {
    auto server = AutomationServer::open(path, error);
    ASSERT_TRUE(server) << error;
    const int c = connectClient();
    // The overlong line and a good one go out together. The server has to skip the rest of the
    // first up to its newline, or the leftover would be taken for the start of the next request.
    sendText(c, std::string(kMaxRequestBytes + 100, 'a') + "\nstats\n");
    // The error arrives without any call to nextRequest() or reply(): the server answers this one
    // by itself.
    const auto reply = nlohmann::json::parse(readLine(*server, c));
    EXPECT_NE(reply.at("error").get<std::string>().find("longer than"), std::string::npos);
    auto next = nextRequest(*server);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->line, "stats");
    ::close(c);
}

TEST_F(AutomationServerTest, ALastLineWithoutNewlineCountsAndAClosedClientIsForgotten) {
    auto server = AutomationServer::open(path, error);
    ASSERT_TRUE(server) << error;
    const int c = connectClient();
    // No newline is sent. Shutting down the writing side tells the server that the line is
    // complete, while the client can still receive the reply.
    sendText(c, "tree");
    ::shutdown(c, SHUT_WR);
    auto r = nextRequest(*server);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->line, "tree");
    server->reply(r->client, {{"ok", true}});
    EXPECT_EQ(readLine(*server, c), R"({"ok":true})");
    // The client is dropped only once its input has ended and its reply is out; after this poll
    // both are dealt with.
    server->poll();
    EXPECT_EQ(server->clientCount(), 0u);
    ::close(c);
    server->reply(r->client, {{"late", true}}); // Nobody to answer: nothing happens.
}

TEST_F(AutomationServerTest, ClientsBeyondTheLimitAreToldAndClosed) {
    auto server = AutomationServer::open(path, error);
    ASSERT_TRUE(server) << error;
    std::vector<int> fds;
    for (std::size_t k = 0; k < kMaxAutomationClients; ++k) {
        fds.push_back(connectClient());
        // Polling after each connection takes it in at once, so none piles up in the listen queue
        // and every slot is filled before the extra client comes.
        server->poll();
    }
    EXPECT_EQ(server->clientCount(), kMaxAutomationClients);
    const int extra = connectClient();
    server->poll();
    char buffer[256] = {};
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // One byte less than the zeroed buffer is read, so the text stays terminated and can be used
    // as a string below.
    const ssize_t got = ::recv(extra, buffer, sizeof(buffer) - 1, 0);
    ASSERT_GT(got, 0);
    EXPECT_NE(std::string(buffer).find("too many"), std::string::npos);
    // A recv result of 0 means the other side closed in an orderly way; a timeout would give -1
    // and fail the check.
    EXPECT_EQ(::recv(extra, buffer, sizeof(buffer), 0), 0) << "then closed";
    for (int fd : fds)
        ::close(fd);
    ::close(extra);
}

TEST_F(AutomationServerTest, AnIdleClientIsToldAndClosedAndItsSlotFreed) {
    // A short timeout of 300 ms keeps the test quick; the sleep of 400 ms further down is chosen
    // to exceed it.
    auto server = AutomationServer::open(path, error, std::chrono::milliseconds(300));
    ASSERT_TRUE(server) << error;
    const int idle = connectClient();
    const int busy = connectClient();
    // Both clients are taken in before the wait, so that the idle one has been known to the server
    // for longer than the timeout.
    server->poll();
    ASSERT_EQ(server->clientCount(), 2u);
    // The busy client's request is under way for longer than the timeout: it stays.
    sendText(busy, "wait 100\n");
    // Taking the request out without replying is what marks the client as busy. Both clients are
    // then silent for 400 ms, and only the one without an open request is closed.
    const auto r = nextRequest(*server);
    ASSERT_TRUE(r);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    server->poll();
    EXPECT_EQ(server->clientCount(), 1u);
    char buffer[256] = {};
    const ssize_t got = ::recv(idle, buffer, sizeof(buffer) - 1, 0);
    ASSERT_GT(got, 0);
    EXPECT_NE(std::string(buffer).find("no request for"), std::string::npos) << buffer;
    EXPECT_EQ(::recv(idle, buffer, sizeof(buffer), 0), 0) << "then closed";
    // The reply comes later than the timeout and must still reach the client.
    server->reply(r->client, {{"ok", true}});
    EXPECT_EQ(readLine(*server, busy), R"({"ok":true})");
    ::close(idle);
    ::close(busy);
}

// A byte now and then keeps no slot: a client whose unfinished line is older than the timeout is
// told so and closed, however often it sends, while one that finishes its line in time is served.
TEST_F(AutomationServerTest, ASlowClientIsClosedWhenItsUnfinishedRequestIsTooOld) {
    auto server = AutomationServer::open(path, error, std::chrono::milliseconds(300));
    ASSERT_TRUE(server) << error;
    const int slow = connectClient();
    const int steady = connectClient();
    server->poll();
    ASSERT_EQ(server->clientCount(), 2u);
    sendText(steady, "tr");
    const auto start = std::chrono::steady_clock::now();
    // Each client sends a byte every 50 ms; the steady one ends its line after 200 ms.
    for (int tick = 1; tick <= 12; ++tick) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        sendText(slow, "t");
        if (tick == 4)
            sendText(steady, "ee\n");
        server->poll();
        if (server->clientCount() == 1)
            break;
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(server->clientCount(), 1u) << "the slow client still holds its slot";
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    char buffer[256] = {};
    const ssize_t got = ::recv(slow, buffer, sizeof(buffer) - 1, 0);
    ASSERT_GT(got, 0);
    EXPECT_NE(std::string(buffer).find("no whole request in"), std::string::npos) << buffer;

    const auto r = nextRequest(*server);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->line, "tree");
    server->reply(r->client, {{"ok", true}});
    EXPECT_EQ(readLine(*server, steady), R"({"ok":true})");
    ::close(slow);
    ::close(steady);
}

} // namespace
