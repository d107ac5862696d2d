// The test-automation socket: a Unix stream socket, off unless `--automation PATH` is given.
//
// Line protocol: one request per line (at most kMaxRequestBytes), one JSON object per reply
// line, replies in the order of the requests. Each client's requests run one after another: the
// next is read only when the previous one has been answered (a `wait 10` holds back what the
// same client sent after it). Several clients may be connected at once.
//
//   tree                      every active object with something on screen
//   click PATH                press and release at the centre of that object's rect
//   tap X Y                   press and release at a window point
//   drag X1 Y1 X2 Y2 MS       press, move over MS milliseconds, release
//   wheel X Y STEPS           wheel notches at a window point (positive: away from the user)
//   key back                  the back key
//   drop FILE                 FILE (an absolute path) dropped on the window, as a file
//                             manager drops one
//   screenshot FILE           the window as a PNG; FILE absolute, its folder existing, FILE
//                             missing or a regular file
//   wait N                    answer after N more frames (none run while the window is
//                             minimized or hidden)
//   prefs                     the settings store
//   stats                     frame count, decoded-pixel bytes and the adverts' figures
//   ads                       per advert format: loads asked, filled, failed, shows, rewards;
//                             and whether a full-screen advert covers the game
//   log                       the debug log's lines since the start, oldest first
//
// Points are window pixels from the top-left corner. A bad request gets {"error": "..."}.
//
// The socket file is made with mode 0600 (only its owner may connect); an existing path that is
// not a socket is refused, and so is a socket another program still listens on. The file is
// removed when the server closes.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>
#include <sys/types.h>

namespace platform::sdl {

constexpr std::size_t kMaxRequestBytes = 4096;
/// A client whose replies pile up unread beyond this is dropped, bytes.
constexpr std::size_t kMaxPendingReplyBytes = 64u << 20;
/// Connected clients at once; one more is told so and closed.
constexpr std::size_t kMaxAutomationClients = 8;
/// A client that sends nothing this long while no request of its own is under way, or whose
/// unfinished request line began this long ago, is told so and closed, so that idle or slow
/// connections cannot hold every slot (a byte now and then keeps no line open).
constexpr std::chrono::seconds kAutomationIdleTimeout{60};
/// Longest `drag`, milliseconds, and longest `wait`, frames.
constexpr int kMaxDragMilliseconds = 60000;
constexpr std::int64_t kMaxWaitFrames = 100000;
/// Largest number of wheel notches in one request.
constexpr float kMaxWheelSteps = 1000.0f;

struct AutomationRequest {
    enum class Kind {
        Tree,
        Click,
        Tap,
        Drag,
        Wheel,
        KeyBack,
        Drop,
        Screenshot,
        Wait,
        Prefs,
        Stats,
        Ads,
        Log
    };
    Kind kind = Kind::Tree;
    std::string argument; // The object path of `click`, the file of `screenshot` or `drop`.
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0; // Window pixels.
    int milliseconds = 0;
    float steps = 0;
    std::int64_t frames = 0;
};

struct ParsedRequest {
    std::optional<AutomationRequest> request; // Empty when refused.
    std::string error;
};

/// Parses one request line (without its newline).
ParsedRequest parseAutomationRequest(std::string_view line);

/// Why `file` may not be written by `screenshot`, or empty when it may: it must be an absolute
/// path without "." or ".." parts whose folder exists, and name nothing or a regular file (not
/// a folder, FIFO, device, socket or symbolic link). A screenshot is written to a temporary file
/// beside it and renamed into place.
std::string screenshotPathProblem(std::string_view file);

/// Serialises a reply as one line; names that are not valid UTF-8 are written with U+FFFD.
std::string replyLine(const nlohmann::json& reply);

class AutomationServer {
public:
    /// Listens at `path`; null with `error` set when it cannot.
    static std::unique_ptr<AutomationServer>
    open(const std::filesystem::path& path, std::string& error,
         std::chrono::steady_clock::duration idleTimeout = kAutomationIdleTimeout);
    ~AutomationServer();
    AutomationServer(const AutomationServer&) = delete;
    AutomationServer& operator=(const AutomationServer&) = delete;

    struct Request {
        std::uint64_t client = 0;
        std::string line;
    };

    /// Accepts clients and moves bytes both ways; never blocks.
    void poll();
    /// The next request of a client that is not waiting for a reply, if any. The client then
    /// waits until reply() answers it.
    std::optional<Request> nextRequest();
    /// Answers the request a client is waiting on; a client that has gone is ignored.
    void reply(std::uint64_t client, const nlohmann::json& reply);
    std::size_t clientCount() const { return clients_.size(); }
    const std::filesystem::path& path() const { return path_; }

private:
    struct Client {
        std::uint64_t id = 0;
        int fd = -1;
        std::string in; // Bytes of an unfinished line.
        std::deque<std::string> lines;
        std::deque<bool> tooLong; // Parallel to `lines`: a request refused for its length.
        std::string out;
        bool discarding = false; // Skipping the rest of an over-long line.
        bool awaiting = false;
        bool readClosed = false;
        bool broken = false;
        std::chrono::steady_clock::time_point lastActive; // Its last bytes in or reply out.
        // When the unfinished line (`in`, or the over-long one being skipped) began, or when the
        // request before it was answered, if later.
        std::chrono::steady_clock::time_point lineBegun;
        bool lineUnfinished() const { return !in.empty() || discarding; }
    };

    AutomationServer(std::filesystem::path path, int fd, dev_t device, ino_t inode,
                     std::chrono::steady_clock::duration idleTimeout);
    void closeIdleClients();
    void acceptClients();
    void readFrom(Client& client);
    void writeTo(Client& client);
    void splitLines(Client& client, const char* data, std::size_t size,
                    std::chrono::steady_clock::time_point now);
    void send(Client& client, const std::string& line);

    std::filesystem::path path_;
    int listenFd_ = -1;
    dev_t device_ = 0; // The socket file we made, so we remove only that.
    ino_t inode_ = 0;
    std::uint64_t nextClient_ = 1;
    std::chrono::steady_clock::duration idleTimeout_;
    std::vector<std::unique_ptr<Client>> clients_;
};

} // namespace platform::sdl
