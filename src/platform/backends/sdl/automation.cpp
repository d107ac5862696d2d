#include "platform/backends/sdl/automation.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/services/text.h"

namespace platform::sdl {

namespace {

constexpr std::size_t kMaxQueuedLines = 256; // Per client; reading pauses beyond it.
constexpr std::size_t kReadChunk = 8192;

// The carriage return is here so that lines ending in CRLF work: trimming removes it before the
// parser refuses control characters. One in the middle of a line is still refused.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// The words are views into the caller's text, so that text must outlive them. Runs of spaces count
// as one separator: "tap  5   7" gives "tap", "5" and "7".
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    while (true) {
        s = trim(s);
        if (s.empty())
            return out;
        std::size_t end = 0;
        while (end < s.size() && !isSpace(s[end]))
            ++end;
        out.push_back(s.substr(0, end));
        s.remove_prefix(end);
    }
}

// Window coordinates are bounded by any real window; this keeps the float conversion exact
// enough and refuses nonsense early.
constexpr double kMaxCoordinate = 1e6;

bool coordinate(std::string_view word, float& out, std::string& error) {
    auto v = parseNumber<double>(word);
    if (!v || std::fabs(*v) > kMaxCoordinate) {
        error = "'" + std::string(word) + "' is not a window coordinate";
        return false;
    }
    out = static_cast<float>(*v);
    return true;
}

// The window point spelled by the words at `from` and `from + 1`.
bool point(const std::vector<std::string_view>& w, std::size_t from, float& x, float& y,
           std::string& error) {
    // Indexes without checking, so callers must have verified the word count first; they do so by
    // putting arguments() ahead of this call in the same || chain.
    return coordinate(w[from], x, error) && coordinate(w[from + 1], y, error);
}

ParsedRequest refuse(std::string error) {
    return {std::nullopt, std::move(error)};
}

} // namespace

ParsedRequest parseAutomationRequest(std::string_view line) {
    using Kind = AutomationRequest::Kind;
    line = trim(line);
    for (char c : line)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            return refuse("a request may not hold control characters");
    const auto w = words(line);
    if (w.empty())
        return refuse("empty request");
    const std::string_view verb = w[0];
    // The rest of the line after the verb, spaces inside kept (object names have spaces).
    const std::string_view rest = trim(line.substr(verb.size()));
    AutomationRequest r;
    std::string error;
    // Whether the verb has `count` words after it; the usage line becomes the error if not.
    auto arguments = [&](std::size_t count, std::string_view usage) {
        if (w.size() == count + 1)
            return true;
        error = "usage: " + std::string(usage);
        return false;
    };

    if (verb == "tree" || verb == "prefs" || verb == "stats" || verb == "ads" || verb == "log") {
        if (!arguments(0, verb))
            return refuse(error);
        r.kind = verb == "tree"    ? Kind::Tree
                 : verb == "prefs" ? Kind::Prefs
                 : verb == "stats" ? Kind::Stats
                 : verb == "ads"   ? Kind::Ads
                                   : Kind::Log;
    } else if (verb == "click") {
        if (rest.empty())
            return refuse("usage: click PATH");
        r.kind = Kind::Click;
        r.argument = std::string(rest);
    } else if (verb == "screenshot") {
        if (rest.empty())
            return refuse("usage: screenshot FILE");
        if (auto problem = screenshotPathProblem(rest); !problem.empty())
            return refuse(problem);
        r.kind = Kind::Screenshot;
        r.argument = std::string(rest);
    } else if (verb == "drop") {
        if (rest.empty() || rest[0] != '/')
            return refuse("usage: drop FILE, an absolute path");
        r.kind = Kind::Drop;
        r.argument = std::string(rest);
    } else if (verb == "tap") {
        if (!arguments(2, "tap X Y") || !point(w, 1, r.x1, r.y1, error))
            return refuse(error);
        r.kind = Kind::Tap;
    } else if (verb == "drag") {
        if (!arguments(5, "drag X1 Y1 X2 Y2 MS") || !point(w, 1, r.x1, r.y1, error) ||
            !point(w, 3, r.x2, r.y2, error))
            return refuse(error);
        auto ms = parseNumber<std::int64_t>(w[5]);
        if (!ms || *ms < 0 || *ms > kMaxDragMilliseconds)
            return refuse("MS must be a whole number of milliseconds from 0 to " +
                          std::to_string(kMaxDragMilliseconds));
        r.kind = Kind::Drag;
        r.milliseconds = static_cast<int>(*ms);
    } else if (verb == "wheel") {
        if (!arguments(3, "wheel X Y STEPS") || !point(w, 1, r.x1, r.y1, error))
            return refuse(error);
        auto steps = parseNumber<double>(w[3]);
        if (!steps || std::fabs(*steps) > kMaxWheelSteps)
            return refuse("STEPS must be a number of notches from -1000 to 1000");
        r.kind = Kind::Wheel;
        r.steps = static_cast<float>(*steps);
    } else if (verb == "key") {
        if (w.size() != 2 || w[1] != "back")
            return refuse("usage: key back");
        r.kind = Kind::KeyBack;
    } else if (verb == "wait") {
        if (!arguments(1, "wait N"))
            return refuse(error);
        auto n = parseNumber<std::int64_t>(w[1]);
        if (!n || *n < 0 || *n > kMaxWaitFrames)
            return refuse("N must be a whole number of frames from 0 to " +
                          std::to_string(kMaxWaitFrames));
        r.kind = Kind::Wait;
        r.frames = *n;
    } else {
        std::string shown(verb.substr(0, 64));
        return refuse("unknown request '" + shown + "'");
    }
    return {r, {}};
}

std::string screenshotPathProblem(std::string_view file) {
    const std::filesystem::path p{std::string(file)};
    if (!p.is_absolute())
        return "the screenshot file must be an absolute path";
    if (!p.has_filename())
        return "the screenshot file needs a file name";
    // Looks at each part of the path as written, so "/tmp/../a.png" is refused even though it
    // would resolve to a valid place.
    for (const auto& part : p.relative_path())
        if (part == "." || part == "..")
            return "the screenshot file may not have '.' or '..' parts";
    // With an error code these queries do not throw; a folder that cannot be examined counts as
    // not being one and the path is refused.
    std::error_code ec;
    if (!std::filesystem::is_directory(p.parent_path(), ec))
        return "the screenshot file's folder does not exist";
    if (std::filesystem::is_directory(p, ec))
        return "the screenshot file names a folder";
    // A FIFO or device there would hold the game until something reads it; a link could lead
    // anywhere. Only a missing file or a regular one is replaced.
    struct stat st {};
    // lstat() describes a symbolic link itself and not its target, so even a link to a regular
    // file is refused. When it fails, as for a missing file, the path is accepted.
    if (::lstat(p.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return "the screenshot file exists and is not a regular file";
    return {};
}

std::string replyLine(const nlohmann::json& reply) {
    // The indent of -1 keeps the JSON on one line, and newlines inside strings are escaped, so the
    // only raw newline is the one that ends the reply. Without the replace handler, dump() would
    // throw on invalid UTF-8.
    return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::unique_ptr<AutomationServer>
AutomationServer::open(const std::filesystem::path& path, std::string& error,
                       std::chrono::steady_clock::duration idleTimeout) {
    const std::string name = path.string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a fixed array that must also hold the terminating zero, so a name exactly as
    // long as the array is refused; the copy below then takes size() + 1 bytes.
    if (name.empty() || name.size() >= sizeof(address.sun_path)) {
        error = "the automation socket path must have 1 to " +
                std::to_string(sizeof(address.sun_path) - 1) + " bytes";
        return nullptr;
    }
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);

    struct stat existing {};
    if (::lstat(name.c_str(), &existing) == 0) {
        if (!S_ISSOCK(existing.st_mode)) {
            error = "'" + name + "' exists and is not a socket; not replacing it";
            return nullptr;
        }
        // A socket left behind by a run that crashed refuses connections; one that accepts
        // belongs to a running program.
        const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool live =
            probe >= 0 &&
            ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        if (probe >= 0)
            ::close(probe);
        if (live) {
            error = "another program is listening on '" + name + "'";
            return nullptr;
        }
        if (::unlink(name.c_str()) != 0) {
            error = "cannot remove the stale socket '" + name + "': " + std::strerror(errno);
            return nullptr;
        }
    }

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("cannot make a socket: ") + std::strerror(errno);
        return nullptr;
    }
    // The file takes its mode from the umask at bind(): 0600 from the first moment it exists.
    const mode_t previous = ::umask(0177);
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    // Saved at once so that the message reports bind()'s own error, whatever runs before it is
    // built. The umask belongs to the whole process, which is why it is put back on both the
    // success and the failure path.
    const int bindErrno = errno;
    ::umask(previous);
    if (bound != 0) {
        error = "cannot listen on '" + name + "': " + std::strerror(bindErrno);
        ::close(fd);
        return nullptr;
    }
    // The device and inode identify the file just made; the destructor compares them before it
    // removes anything.
    struct stat made {};
    if (::listen(fd, static_cast<int>(kMaxAutomationClients)) != 0 ||
        ::lstat(name.c_str(), &made) != 0) {
        error = "cannot listen on '" + name + "': " + std::strerror(errno);
        ::close(fd);
        ::unlink(name.c_str());
        return nullptr;
    }
    return std::unique_ptr<AutomationServer>(
        new AutomationServer(path, fd, made.st_dev, made.st_ino, idleTimeout));
}

AutomationServer::AutomationServer(std::filesystem::path path, int fd, dev_t device, ino_t inode,
                                   std::chrono::steady_clock::duration idleTimeout)
    : path_(std::move(path)), listenFd_(fd), device_(device), inode_(inode),
      idleTimeout_(idleTimeout) {}

// The path may by now name a socket made by a later run, so it is unlinked only if it is still the
// same file.
AutomationServer::~AutomationServer() {
    for (auto& c : clients_)
        ::close(c->fd);
    ::close(listenFd_);
    struct stat now {};
    if (::lstat(path_.c_str(), &now) == 0 && now.st_dev == device_ && now.st_ino == inode_)
        ::unlink(path_.c_str());
}

void AutomationServer::acceptClients() {
    while (true) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        // The listening socket is non-blocking, so this is the normal way out once no connection
        // is left waiting. Other errors also end the loop, and the next poll() tries again.
        if (fd < 0)
            return;
        if (clients_.size() >= kMaxAutomationClients) {
            const std::string line =
                replyLine({{"error", "too many automation clients (at most " +
                                         std::to_string(kMaxAutomationClients) + ")"}});
            // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
            // would end the program. The result is ignored because the connection is closed either
            // way.
            [[maybe_unused]] auto sent = ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
            ::close(fd);
            continue;
        }
        auto c = std::make_unique<Client>();
        // Ids count up and are not reused, unlike descriptors, so a late reply to a client that
        // has gone cannot reach a newcomer.
        c->id = nextClient_++;
        c->fd = fd;
        c->lastActive = std::chrono::steady_clock::now();
        clients_.push_back(std::move(c));
    }
}

void AutomationServer::splitLines(Client& c, const char* data, std::size_t size,
                                  std::chrono::steady_clock::time_point now) {
    for (std::size_t k = 0; k < size; ++k) {
        const char ch = data[k];
        if (!c.lineUnfinished() && ch != '\n')
            c.lineBegun = now;
        if (ch == '\n') {
            if (!c.discarding) {
                c.lines.push_back(std::move(c.in));
                c.tooLong.push_back(false);
            }
            c.in.clear();
            c.discarding = false;
            continue;
        }
        if (c.discarding)
            continue;
        c.in.push_back(ch);
        if (c.in.size() > kMaxRequestBytes) {
            c.lines.emplace_back();
            c.tooLong.push_back(true);
            c.in.clear();
            c.discarding = true;
        }
    }
}

void AutomationServer::readFrom(Client& c) {
    char buffer[kReadChunk];
    while (!c.readClosed && c.lines.size() < kMaxQueuedLines) {
        const ssize_t got = ::recv(c.fd, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (got > 0) {
            c.lastActive = std::chrono::steady_clock::now();
            splitLines(c, buffer, static_cast<std::size_t>(got), c.lastActive);
            continue;
        }
        if (got == 0) {
            // The client has sent everything; a last line without its newline still counts.
            if (!c.in.empty() && !c.discarding) {
                c.lines.push_back(std::move(c.in));
                c.tooLong.push_back(false);
            }
            c.in.clear();
            c.readClosed = true;
        } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            c.broken = true;
        }
        return;
    }
}

void AutomationServer::writeTo(Client& c) {
    while (!c.out.empty()) {
        const ssize_t sent = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            // send() may accept only part of the text; what remains stays at the front for the
            // next attempt, so reply bytes keep their order.
            c.out.erase(0, static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        c.broken = true;
        return;
    }
}

void AutomationServer::send(Client& c, const std::string& line) {
    c.out += line;
    // The size is tested before writing, so a single reply over the limit also drops the client.
    // The client is only marked here and is removed in poll(), which keeps loops over clients_
    // valid.
    if (c.out.size() > kMaxPendingReplyBytes)
        c.broken = true;
    else
        writeTo(c);
}

void AutomationServer::poll() {
    acceptClients();
    std::vector<pollfd> fds;
    fds.reserve(clients_.size());
    // Write readiness is asked for only when replies are left over, since an idle socket is nearly
    // always writable and would be reported on every call.
    for (auto& c : clients_)
        fds.push_back({c->fd, static_cast<short>(POLLIN | (c->out.empty() ? 0 : POLLOUT)), 0});
    if (!fds.empty() && ::poll(fds.data(), fds.size(), 0) > 0) {
        for (std::size_t k = 0; k < fds.size(); ++k) {
            // fds and clients_ share indexes: new clients were added before fds was filled, and
            // none is removed until the erase at the end.
            Client& c = *clients_[k];
            // A hang-up also goes through readFrom(), so requests sent just before the client
            // closed are still read, and recv() returning 0 then marks the end.
            if (fds[k].revents & (POLLIN | POLLHUP))
                readFrom(c);
            if (fds[k].revents & POLLOUT)
                writeTo(c);
            if (fds[k].revents & (POLLERR | POLLNVAL))
                c.broken = true;
        }
    }
    // Over-long requests are answered here, in their place among the client's requests.
    for (auto& c : clients_)
        while (!c->awaiting && !c->tooLong.empty() && c->tooLong.front()) {
            c->lines.pop_front();
            c->tooLong.pop_front();
            send(*c, replyLine({{"error", "request longer than " +
                                              std::to_string(kMaxRequestBytes) + " bytes"}}));
        }
    closeIdleClients();
    std::erase_if(clients_, [](const std::unique_ptr<Client>& c) {
        // A client that shuts down its sending side after its last request stays until every
        // queued request is answered and the replies are written.
        const bool finished = c->readClosed && c->lines.empty() && !c->awaiting && c->out.empty();
        if (c->broken || finished) {
            ::close(c->fd);
            return true;
        }
        return false;
    });
}

void AutomationServer::closeIdleClients() {
    const auto now = std::chrono::steady_clock::now();
    for (auto& c : clients_) {
        // A client waiting on its own `wait` or screenshot is not idle, nor one with replies
        // still to read. Bytes of an unfinished line say nothing of a client's life: only the
        // line's age counts then.
        if (c->broken || c->awaiting || !c->lines.empty() || !c->out.empty())
            continue;
        const bool slow = c->lineUnfinished();
        if (now - (slow ? c->lineBegun : c->lastActive) < idleTimeout_)
            continue;
        const auto seconds =
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(idleTimeout_).count());
        const std::string line =
            replyLine({{"error", slow ? "no whole request in " + seconds + " s: closed"
                                      : "no request for " + seconds + " s: closed"}});
        [[maybe_unused]] auto sent =
            ::send(c->fd, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        c->broken = true;
    }
}

std::optional<AutomationServer::Request> AutomationServer::nextRequest() {
    for (auto& c : clients_) {
        // An over-long entry at the front is left for poll() to answer. The test for empty lines
        // comes before tooLong.front(), which needs an entry to exist.
        if (c->awaiting || c->broken || c->lines.empty() || c->tooLong.front())
            continue;
        Request r{c->id, std::move(c->lines.front())};
        c->lines.pop_front();
        c->tooLong.pop_front();
        // From here the client is passed over until reply() is called with its id, so each request
        // taken must be answered, or its later ones stay queued.
        c->awaiting = true;
        return r;
    }
    return std::nullopt;
}

void AutomationServer::reply(std::uint64_t client, const nlohmann::json& reply) {
    for (auto& c : clients_) {
        if (c->id != client)
            continue;
        c->awaiting = false;
        c->lastActive = std::chrono::steady_clock::now();
        if (c->lineUnfinished()) // Its next line had to wait for this reply.
            c->lineBegun = c->lastActive;
        send(*c, replyLine(reply));
        return;
    }
}

} // namespace platform::sdl
