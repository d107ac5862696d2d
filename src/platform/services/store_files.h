// The file operations of the settings store: POSIX calls, one virtual function each, so that a
// test can watch their order or make one of them fail. Every function returns what its POSIX
// namesake returns and sets errno as it does. The base class is the real file system; a
// platform without advisory locks still builds, and lock() then says ENOSYS.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

class StoreFiles {
public:
    virtual ~StoreFiles() = default;

    virtual int open(const std::filesystem::path& path, int flags, mode_t mode = 0);
    virtual int close(int fd);
    virtual ssize_t read(int fd, void* buffer, std::size_t size);
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    virtual int fsync(int fd);
    virtual int ftruncate(int fd, off_t length);
    virtual int fstat(int fd, struct stat& status);
    virtual int lstat(const std::filesystem::path& path, struct stat& status);
    virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual int link(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual int unlink(const std::filesystem::path& path);
    /// Creates `folder` and its missing parents: 0, or -1 with errno set.
    virtual int makeFolder(const std::filesystem::path& folder);
    /// The names of the entries of `folder`, without "." and ".."; empty when it cannot be read.
    virtual std::vector<std::string> list(const std::filesystem::path& folder);
    /// Takes an exclusive advisory lock on the open file `fd` without waiting. It lasts until
    /// the file is closed or the process ends, however it ends. 0; or -1 with errno EWOULDBLOCK
    /// while another open file holds the lock, ENOSYS where the platform has no such locks.
    virtual int lock(int fd);

    /// The real file system, for every store that is given no other. It holds no state.
    static StoreFiles& system();
};

} // namespace platform
