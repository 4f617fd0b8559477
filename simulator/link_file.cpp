// kavrel-sim's --link: the symbolic link to its own pseudo-terminal, made at start and removed at
// the end.
#include "simulator/link_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kavrel::sim {

namespace {

// True for a symbolic link whose target is gone: another run's leftover, safe to replace.
bool is_stale_link(const std::string& link) {
    struct stat own {};
    struct stat pointed {};
    return ::lstat(link.c_str(), &own) == 0 && S_ISLNK(own.st_mode) &&
           ::stat(link.c_str(), &pointed) != 0 && errno == ENOENT;
}

std::string refusal(const std::string& link, int error) {
    return "cannot make the link " + link + ": " + std::strerror(error);
}

}  // namespace

std::string make_link(const std::string& link, const std::string& target) {
    if (::symlink(target.c_str(), link.c_str()) == 0) {
        return {};
    }
    const int error = errno;
    if (error != EEXIST || !is_stale_link(link)) {
        return refusal(link, error);
    }
    // A path another process takes after the unlink is refused, never replaced.
    if (::unlink(link.c_str()) != 0 || ::symlink(target.c_str(), link.c_str()) != 0) {
        return refusal(link, errno);
    }
    return {};
}

void remove_link(const std::string& link, const std::string& target) {
    char pointed[4096] = {};
    if (!link.empty() && ::readlink(link.c_str(), pointed, sizeof pointed - 1) >= 0 &&
        target == pointed) {
        ::unlink(link.c_str());
    }
}

}  // namespace kavrel::sim
