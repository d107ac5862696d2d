/*
 * Passes file operations on to the operating system, so a caller sees the raw result and errno,
 * including short reads and writes and interrupted calls. Folder creation and listing go through
 * std::filesystem with error codes instead of exceptions, and locking retries on its own when a
 * signal interrupts it.
 */
#include "platform/services/store_files.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#if __has_include(<sys/file.h>)
#include <sys/file.h>
#endif

namespace platform {

namespace fs = std::filesystem;

int StoreFiles::open(const fs::path& path, int flags, mode_t mode) {
    // The leading :: is needed: a bare open would find this member again and recurse without end.
    return ::open(path.c_str(), flags, mode);
}

int StoreFiles::close(int fd) {
    return ::close(fd);
}

ssize_t StoreFiles::read(int fd, void* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}

ssize_t StoreFiles::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int StoreFiles::fsync(int fd) {
    return ::fsync(fd);
}

int StoreFiles::ftruncate(int fd, off_t length) {
    return ::ftruncate(fd, length);
}

int StoreFiles::fstat(int fd, struct stat& status) {
    return ::fstat(fd, &status);
}

int StoreFiles::lstat(const fs::path& path, struct stat& status) {
    return ::lstat(path.c_str(), &status);
}

int StoreFiles::rename(const fs::path& from, const fs::path& to) {
    return ::rename(from.c_str(), to.c_str());
}

int StoreFiles::link(const fs::path& from, const fs::path& to) {
    return ::link(from.c_str(), to.c_str());
}

int StoreFiles::unlink(const fs::path& path) {
    return ::unlink(path.c_str());
}

int StoreFiles::makeFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!ec)
        return 0;
    // Callers read errno, so the library's error code is copied there. A folder that already
    // exists counts as success.
    errno = ec.value();
    return -1;
}

std::vector<std::string> StoreFiles::list(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened yields no names; an error midway ends the walk with the names
    // read so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}

int StoreFiles::lock(int fd) {
#if __has_include(<sys/file.h>) && defined(LOCK_EX)
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return 0;
        if (errno != EINTR)
            return -1;
    }
#else
    (void)fd;
    errno = ENOSYS;
    return -1;
#endif
}

StoreFiles& StoreFiles::system() {
    // Built on first use, so static initialisation order does not matter.
    static StoreFiles files;
    return files;
}

} // namespace platform
