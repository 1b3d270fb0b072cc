/*
 * Writes a set of files through temporaries. Add only collects paths and texts; Commit then makes
 * two passes, the first writing a temporary for each changed file and the second renaming them. A
 * failure in the first pass turns the second into a cleanup that deletes the temporaries.
 */
#include "outputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rc {
namespace fs = std::filesystem;
namespace {

// Files that cannot be opened count as different and are written. O_NONBLOCK keeps the open from
// waiting if the path is a named pipe.
bool SameText(const fs::path& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    // One byte more than the text, so a longer file shows itself without being read whole: for a
    // text of 5 bytes, a file of 7 gives got = 6.
    std::string now(text.size() + 1, '\0');
    std::size_t got = 0;
    while (got < now.size()) {
        const ssize_t n = ::read(fd, now.data() + got, now.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += std::size_t(n);
    }
    ::close(fd);
    return got == text.size() && now.compare(0, got, text) == 0;
}

}  // namespace

void Outputs::Add(fs::path path, std::string text) { files_.push_back({std::move(path), std::move(text), {}}); }

std::string Outputs::WriteTemporary(File& file) {
    std::string name = file.path.string() + ".XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return file.path.string() + ": cannot be written: " + std::strerror(errno);
    // Stored before the first write, so that Commit can delete the temporary when a later step
    // fails.
    file.temporary = name;
    std::size_t done = 0;
    while (done < file.text.size()) {
        const ssize_t n = ::write(fd, file.text.data() + done, file.text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return file.path.string() + ": cannot be written: " + std::strerror(error);
        }
        done += std::size_t(n);
    }
    // The permissions a new file of the user's would have (mkstemp makes it private).
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    // EINVAL and EROFS mean that the file does not support syncing, which is no loss of data.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        const int error = errno;
        ::close(fd);
        return file.path.string() + ": cannot be written: " + std::strerror(error);
    }
    // Some file systems report a failed write only at close.
    if (::close(fd) != 0) return file.path.string() + ": cannot be written: " + std::strerror(errno);
    return {};
}

std::string Outputs::Commit() {
    std::string problem;
    for (File& f : files_) {
        if (SameText(f.path, f.text)) continue;
        problem = WriteTemporary(f);
        if (!problem.empty()) break;
    }
    for (File& f : files_) {
        // Empty for an unchanged file and for those after the point where the first pass stopped.
        if (f.temporary.empty()) continue;
        if (problem.empty() && std::rename(f.temporary.c_str(), f.path.c_str()) != 0)
            problem = f.path.string() + ": cannot be written: " + std::strerror(errno);
        if (!problem.empty()) ::unlink(f.temporary.c_str());
    }
    return problem;
}

}  // namespace rc
