// Whole-file writing on a POSIX host: links followed by hand, a regular
// file replaced through a file beside it, anything else written in place.
#include "platform/files.h"
#include "text/messages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr int max_links = 40;  // as the kernel's own limit of links followed

std::string folder_of(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_in_folder(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A descriptor's link names a descriptor of whoever opens it, not a file.
bool descriptor_link(const std::string& path) {
    if (path.compare(0, 8, "/dev/fd/") == 0) return true;
    if (path.compare(0, 6, "/proc/") != 0) return false;
    std::size_t fd = path.find("/fd/", 6);
    return fd != std::string::npos && path.find('/', 6) == fd;
}

// The path with its last links followed; false with errno set on a fault.
bool follow_links(std::string& path) {
    for (int i = 0; i < max_links; ++i) {
        struct stat st {};
        if (descriptor_link(path)) return true;
        if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;  // a missing target is created
        if (!S_ISLNK(st.st_mode)) return true;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        ssize_t n = readlink(path.c_str(), &target[0], target.size());
        if (n < 0) return false;
        target.resize(static_cast<std::size_t>(n));
        path = target[0] == '/' ? target : folder_of(path) + "/" + target;
    }
    errno = ELOOP;
    return false;
}

bool write_all(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t put = write(fd, p, left);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = ENOSPC;
            return false;
        }
        p += put;
        left -= static_cast<std::size_t>(put);
    }
    return true;
}

bool fail(std::string& error, int code) {
    error = std::strerror(code);
    return false;
}

// In place, as a shell's > writes: a named pipe waits for its reader.
bool write_in_place(const std::string& path, const std::string& text, std::string& error) {
    int fd;
    while ((fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC)) < 0 && errno == EINTR) {
    }
    if (fd < 0) return fail(error, errno);
    bool written = write_all(fd, text);
    int saved = errno;
    if (close(fd) != 0 && written) written = false, saved = errno;
    return written || fail(error, saved);
}

// A new file beside the target, .NAME.part, then renamed over it. A part
// left by a write that was stopped (the program killed) is removed by the
// next write of the same target. old: the target's status when it
// exists, else nullptr.
bool replace_whole(const std::string& path, const struct stat* old, const std::string& text, std::string& error) {
    const std::string folder = folder_of(path);
    const std::string part = folder + "/." + name_in_folder(path) + ".part";
    int fd = -1;
    // O_EXCL: never a file or a link someone else put there; a stale part
    // is removed first.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        if (unlink(part.c_str()) != 0 && errno != ENOENT) break;
        fd = open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int saved = errno;
        error = std::string(std::strerror(saved)) + " (folder " + folder +
                ": plik jest zapisywany obok jako " + name_in_folder(part) + " i zamieniany)";
        return false;
    }
    // Readable by the owner alone until it has the mode it is to have: the
    // old file's, or for a new one what the umask leaves of 0666.
    const mode_t mask = umask(0);
    umask(mask);
    // The owner first: a change of owner clears the set-user-ID bits.
    bool done = write_all(fd, text);
    if (done && old && fchown(fd, old->st_uid, old->st_gid) != 0 && errno != EPERM) done = false;
    if (done) done = fchmod(fd, old ? old->st_mode & 07777 : 0666 & ~mask) == 0;
    if (done) done = fsync(fd) == 0;
    int saved = errno;
    if (close(fd) != 0 && done) done = false, saved = errno;
    if (done && rename(part.c_str(), path.c_str()) != 0) done = false, saved = errno;
    if (!done) {
        unlink(part.c_str());
        return fail(error, saved);
    }
    int folder_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd >= 0) {
        fsync(folder_fd);  // the rename itself reaches the disk
        close(folder_fd);
    }
    return true;
}

}  // namespace

bool read_file(const std::string& path, std::size_t limit, std::string& bytes, std::string& error) {
    // Opened without waiting (a named pipe would wait for a writer), then
    // read only when it is a regular file, in blocking reads.
    int fd;
    while ((fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) < 0 && errno == EINTR) {
    }
    if (fd < 0) return fail(error, errno);
    struct stat st {};
    const int flags = fstat(fd, &st) == 0 ? fcntl(fd, F_GETFL) : -1;
    if (flags < 0 || (S_ISREG(st.st_mode) && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) {
        const int saved = errno;
        close(fd);
        return fail(error, saved);
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        error = not_a_regular_file;
        return false;
    }
    bytes.clear();
    char buf[65536];
    for (;;) {
        ssize_t got = read(fd, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int saved = errno;
            close(fd);
            return fail(error, saved);
        }
        if (got == 0) break;
        bytes.append(buf, static_cast<std::size_t>(got));
        if (bytes.size() >= limit) {
            bytes.resize(limit);
            break;
        }
    }
    close(fd);
    return true;
}

bool write_file(const std::string& path, const std::string& text, std::string& error) {
    std::string target = path;
    if (!follow_links(target)) return fail(error, errno);
    if (descriptor_link(target)) return write_in_place(target, text, error);
    struct stat st {};
    if (stat(target.c_str(), &st) != 0) {
        if (errno != ENOENT) return fail(error, errno);
        return replace_whole(target, nullptr, text, error);
    }
    if (S_ISREG(st.st_mode) && st.st_nlink == 1) return replace_whole(target, &st, text, error);
    return write_in_place(target, text, error);
}
