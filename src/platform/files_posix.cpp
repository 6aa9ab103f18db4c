// Whole-file writing on a POSIX host: links followed by hand, a regular
// file replaced through a file of the write's own beside it, anything else
// written in place.
#include "platform/files.h"
#include "text/messages.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>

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

// A write's own part beside the target: .NAME.XXXXXX.part, XXXXXX drawn
// at random, NAME cut short (at a character's start) where the whole would
// be longer than the folder allows a name to be. The write holds a lock on
// its part from its making to its rename: a part that no process holds
// was left by a write that was stopped (killed, or the machine went down),
// and the next write of the same target removes it, as it does the
// .NAME.part of the program's earlier versions.
constexpr const char* part_ending = ".part";
constexpr std::size_t part_ending_size = 5;
constexpr std::size_t random_letters = 6;

std::string part_stem(const std::string& folder, const std::string& name) {
    const long longest = pathconf(folder.c_str(), _PC_NAME_MAX);
    const std::size_t room = static_cast<std::size_t>(longest > 0 ? longest : 255) - 2 - random_letters - part_ending_size;
    if (name.size() <= room) return name;
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xc0) == 0x80) --cut;  // not within a character
    return name.substr(0, cut);
}

std::string random_part_name(const std::string& stem) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 draw{std::random_device{}() ^ static_cast<std::uint64_t>(getpid())};
    std::string name = "." + stem + ".";
    for (std::size_t i = 0; i < random_letters; ++i) name += letters[draw() % (sizeof letters - 1)];
    return name + part_ending;
}

bool ends_with(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Whether an entry of the folder is a part of a write of this target: of
// this program, or of its earlier versions.
bool part_of(const std::string& entry, const std::string& stem, const std::string& name) {
    if (entry == "." + name + part_ending) return true;
    const std::string start = "." + stem + ".";
    if (entry.size() != start.size() + random_letters + part_ending_size || entry.compare(0, start.size(), start) != 0 ||
        !ends_with(entry, part_ending))
        return false;
    for (std::size_t i = start.size(); i < start.size() + random_letters; ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
    return true;
}

// Removes the folder's parts of the target that no process holds; anything
// else under such a name (a link, a pipe, another's file it cannot open)
// is left as it is.
void remove_stale_parts(const std::string& folder, const std::string& name) {
    const std::string stem = part_stem(folder, name);
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    const int dir_fd = dirfd(dir);
    while (const dirent* e = readdir(dir)) {
        struct stat listed {}, held {};
        if (!part_of(e->d_name, stem, name) || fstatat(dir_fd, e->d_name, &listed, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(listed.st_mode))
            continue;
        const int fd = openat(dir_fd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        // Locked: no write holds it. Still the file listed: removed under its name.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 &&
            fstatat(dir_fd, e->d_name, &listed, AT_SYMLINK_NOFOLLOW) == 0 && listed.st_dev == held.st_dev &&
            listed.st_ino == held.st_ino)
            unlinkat(dir_fd, e->d_name, 0);
        close(fd);
    }
    closedir(dir);
}

// A part being written: its descriptor, locked, and its path once it has one.
struct Part {
    int fd = -1;
    std::string path;  // "" while it has no name (O_TMPFILE)
};

// Locks the part for the time of the write; false where someone else holds
// it already. A file system without locks leaves it unlocked.
bool locked(int fd) { return flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK; }

// A part without a name in the target's folder, locked, where the file
// system makes one; -1 where it does not.
int unnamed_part(const std::string& folder) {
#ifdef O_TMPFILE
    const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) locked(fd);  // nobody else can have it
    return fd;
#else
    (void)folder;
    return -1;
#endif
}

// The unnamed part given a name of its own; false (the part closed) where
// the system cannot link it.
bool linked_under_own_name(Part& part, const std::string& folder, const std::string& name) {
    const std::string stem = part_stem(folder, name);
    const std::string by_descriptor = "/proc/self/fd/" + std::to_string(part.fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = folder + "/" + random_part_name(stem);
        if (linkat(AT_FDCWD, by_descriptor.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            linkat(part.fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) {
            part.path = path;
            return true;
        }
        if (errno != EEXIST) break;
    }
    close(part.fd);
    part.fd = -1;
    return false;
}

// A new part under a name of its own, locked; false with errno set.
bool named_part(const std::string& folder, const std::string& name, Part& part) {
    const std::string stem = part_stem(folder, name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = folder + "/" + random_part_name(stem);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return false;
        // Another write may have taken it for stale before it was locked: then a new one.
        struct stat own {}, now {};
        if (locked(fd) && fstat(fd, &own) == 0 && lstat(path.c_str(), &now) == 0 && own.st_ino == now.st_ino &&
            own.st_dev == now.st_dev) {
            part = Part{fd, path};
            return true;
        }
        close(fd);
    }
    errno = EEXIST;
    return false;
}

// The text in the part, flushed to the disk, with the mode (and owner,
// where the program may set it) the target is to have: the old file's, or
// for a new one what the umask leaves of 0666. A named part is the owner's
// alone until then. old: the target's status, nullptr when it is new.
bool filled(int fd, const struct stat* old, const std::string& text) {
    const mode_t mask = umask(0);
    umask(mask);
    // The owner first: a change of owner clears the set-user-ID bits.
    bool done = write_all(fd, text);
    if (done && old && fchown(fd, old->st_uid, old->st_gid) != 0 && errno != EPERM) done = false;
    if (done) done = fchmod(fd, old ? old->st_mode & 07777 : 0666 & ~mask) == 0;
    if (done) done = fsync(fd) == 0;
    return done;
}

// The part removed and closed; false with the reason errno gives.
bool failed_part(const Part& part, std::string& error) {
    const int saved = errno;
    if (!part.path.empty()) unlink(part.path.c_str());
    close(part.fd);
    return fail(error, saved);
}

// The text in a part of this write's own, renamed over the target: writes
// of one target at once each put their whole text in its place (the last
// one renamed stays). The part has no name until it is whole where the
// file system allows it, so that a write stopped midway leaves nothing.
bool replace_whole(const std::string& path, const struct stat* old, const std::string& text, std::string& error) {
    const std::string folder = folder_of(path), name = name_in_folder(path);
    remove_stale_parts(folder, name);
    Part part;
    part.fd = unnamed_part(folder);
    if (part.fd >= 0) {
        if (!filled(part.fd, old, text)) return failed_part(part, error);
        linked_under_own_name(part, folder, name);
    }
    if (part.fd < 0) {
        if (!named_part(folder, name, part)) {
            error = std::string(std::strerror(errno)) + " (folder " + folder + ": plik jest zapisywany obok jako ." +
                    part_stem(folder, name) + ".*" + part_ending + " i zamieniany)";
            return false;
        }
        if (!filled(part.fd, old, text)) return failed_part(part, error);
    }
    if (rename(part.path.c_str(), path.c_str()) != 0) return failed_part(part, error);
    close(part.fd);  // and its lock; the text is on the disk already (fsync)
    const int folder_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
