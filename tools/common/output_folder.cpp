#include "output_folder.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace tools {

FolderLock::FolderLock(const fs::path& dir, const std::string& name) {
    const fs::path file = dir / name;
    // Close-on-exec keeps the descriptor out of programs started meanwhile, which would otherwise
    // keep the lock held after the destructor closes it here.
    fd_ = ::open(file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0)
        throw std::runtime_error("cannot lock " + file.string() + ": " + std::strerror(errno));
}

FolderLock::~FolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::string readFile(const fs::path& file) {
    std::ifstream f(file, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void writeAtomically(const fs::path& file, const std::function<void(const fs::path&)>& write) {
    const fs::path tmp = file.string() + ".tmp";
    try {
        write(tmp);
    } catch (...) {
        std::error_code ec;
        fs::remove(tmp, ec);
        throw;
    }
    fs::rename(tmp, file);
}

void writeFileAtomically(const fs::path& file, const std::string& text) {
    writeAtomically(file, [&](const fs::path& tmp) {
        std::ofstream f(tmp, std::ios::binary);
        f << text;
        f.close();
        if (!f)
            throw std::runtime_error("cannot write " + file.string());
    });
}

bool stampMatches(const fs::path& stamp, const std::string& text) {
    std::error_code ec;
    // readFile gives an empty string for a missing file, so without the existence test an empty
    // text would match a stamp that is not there.
    if (!fs::exists(stamp, ec) || readFile(stamp) != text)
        return false;
    fs::last_write_time(stamp, fs::file_time_type::clock::now(), ec);
    return true;
}

} // namespace tools
