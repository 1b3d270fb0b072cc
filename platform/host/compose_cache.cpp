#include "platform/host/compose_cache.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/host/host.h"

namespace host {

std::string ComposeCacheFolder() {
    if (const char* chosen = std::getenv("XCOMPOSECACHE"); chosen && *chosen) {
        // "folder" or "folder=file name prefix"
        const std::string value = chosen;
        return value.substr(0, value.find('='));
    }
    std::string dir;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') dir = cache;
    else if (const char* home = std::getenv("HOME"); home && *home == '/') dir = std::string(home) + "/.cache";
    return dir.empty() ? dir : dir + "/OrvelButtonDemo/compose";
}

bool ComposeTableCached() {
    // Xlib reads a user's cache only for a process that is not root and runs with its own ids.
    if (geteuid() == 0 || getuid() != geteuid() || getgid() != getegid()) return false;
    const std::string folder = ComposeCacheFolder();
    if (folder.empty()) return false;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    bool found = false;
    while (const dirent* entry = readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            found = true;
            break;
        }
    closedir(dir);
    return found;
}

}  // namespace host
