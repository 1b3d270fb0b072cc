/*
 * Turns names from a script into paths under its folder and reads them within size limits. The
 * constructor fixes the folder, Resolve checks a name against it without opening the file, and
 * Read opens the path it is given and returns the bytes. Refusals are thrown as FileRefused,
 * worded to follow the file's name. Counted reads of one object share a running total.
 */
#include "script_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rc {
namespace fs = std::filesystem;
namespace {

std::string Mebibytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

ScriptFiles::ScriptFiles(const std::string& scriptPath) {
    std::error_code ec;
    const fs::path folder = fs::absolute(fs::path(scriptPath), ec).parent_path();
    // Resolve compares link-free targets with this path, so its own links must be followed too.
    root_ = fs::weakly_canonical(folder, ec);
    if (ec) root_ = folder.lexically_normal();
}

fs::path ScriptFiles::Resolve(const std::string& name) const {
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) throw FileRefused("holds a control character, which no file name here may");
    const fs::path relative = fs::path(name).lexically_normal();
    if (name.empty() || relative.has_root_path() || relative.has_root_name())
        throw FileRefused("is not a file name relative to the script's folder");
    // Normalizing first turns "a/../b.ico" into "b.ico", which passes, while "a/../../b.ico"
    // becomes "../b.ico" and is refused.
    if (!relative.empty() && *relative.begin() == "..") throw FileRefused("is outside the script's folder");
    std::error_code ec;
    // A missing file does not fail here; Read reports it.
    const fs::path target = fs::weakly_canonical(root_ / relative, ec);
    if (ec) throw FileRefused("cannot be resolved: " + ec.message());
    // Links are followed: the file they lead to must be inside the folder too.
    const fs::path inside = target.lexically_relative(root_);
    // Compared part by part, not as a string prefix: with root /p/res, the target /p/res2/x gives
    // ../res2/x and is refused.
    if (inside.empty() || *inside.begin() == "..") throw FileRefused("leads outside the script's folder");
    return target;
}

std::string ScriptFiles::Read(const fs::path& file, std::size_t most, bool counted) {
    // Not blocking, so that a named pipe is refused instead of waited on; not following a link put in the
    // resolved file's place since.
    Descriptor in{::open(file.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW)};
    if (in.fd < 0) {
        if (errno == ENOENT) throw FileRefused("does not exist");
        throw FileRefused(std::string("cannot be opened: ") + std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(in.fd, &st) != 0) throw FileRefused(std::string("cannot be read: ") + std::strerror(errno));
    if (S_ISDIR(st.st_mode)) throw FileRefused("is a folder, not a file");
    if (!S_ISREG(st.st_mode)) throw FileRefused("is not a regular file (a device, pipe or socket)");
    if (std::uint64_t(st.st_size) > most) throw FileRefused("is larger than " + Mebibytes(most));
    if (counted && total_ + std::size_t(st.st_size) > kMostTotalBytes)
        throw FileRefused("takes the script's files past " + Mebibytes(kMostTotalBytes) + " in all");
    std::string bytes(std::size_t(st.st_size), '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            // The file may have grown since: read on, up to the cap.
            if (bytes.size() >= most + 1) break;
            // One byte beyond the cap is allowed for, so that a file too large can be told from
            // one exactly at the cap. An unchanged 100-byte file grows the buffer to 4196, then
            // reads 0 and is cut back to 100.
            bytes.resize(std::min(most + 1, bytes.size() + 4096));
        }
        const ssize_t n = ::read(in.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileRefused(std::string("cannot be read: ") + std::strerror(errno));
        if (n == 0) break;
        got += std::size_t(n);
    }
    bytes.resize(got);
    if (got > most) throw FileRefused("is larger than " + Mebibytes(most));
    if (counted) {
        // Checked again with the bytes really read, as the size fstat gave may be out of date. The
        // total grows only after this, so a refused file adds nothing.
        if (total_ + got > kMostTotalBytes)
            throw FileRefused("takes the script's files past " + Mebibytes(kMostTotalBytes) + " in all");
        total_ += got;
    }
    return bytes;
}

}  // namespace rc
