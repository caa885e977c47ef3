/*
 * Replaces a file's content in one step. WriteFileAtomically resolves symbolic links to the real
 * target, then either writes straight into a device or FIFO, or has Replace fill a locked
 * temporary file beside the target, set its mode, flush it and rename it over the target. Before
 * that, temporaries left by killed saves are swept, found by the same pattern that names the new
 * one. Errors travel as errno until Fail turns them into text, so a call that may change errno
 * must not come between a failure and Fail.
 */
#include "AtomicFile.h"

#include "platform/ole/FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pv::apps {

namespace {

namespace fs = std::filesystem;

// After the file's own name, before mkstemp's six characters.
constexpr std::string_view kTemporaryMark = ".pathvane-";
constexpr std::string_view kUnique = "XXXXXX";
// As many links as the system itself follows.
constexpr int kMaxLinks = 40;

// The default argument is evaluated at each call, so a plain Fail(error) picks up errno as the
// failing call left it.
bool Fail(std::string& error, int reason = errno) {
    error = std::strerror(reason);
    return false;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so EIO is put there; the caller would otherwise
            // report the reason of some earlier failure.
            if (n == 0)
                errno = EIO;
            return false;
        }
        // A short write is no error: when 4 of 10 bytes went out, the next round offers the other
        // 6.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The mode a new file gets from the process's mask.
mode_t NewFileMode() {
    // The mask can only be read by setting it, so it is 0 for a moment and then put back. A mask
    // of 022 gives mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file that `path` names once every symbolic link on the way is
// followed, whether it exists or not.
bool FollowLinks(const fs::path& path, fs::path& target, std::string& error) {
    target = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat st {};
        // A name that does not exist ends the walk with success, so a dangling link yields the
        // path where the file is to be created.
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::error_code ec;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec)
            return Fail(error, ec.value());
        // A relative link counts from the link's own folder, not from the working directory: /a/b
        // pointing to ../c becomes /a/../c.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return Fail(error, ELOOP);
}

// A device or a FIFO is no file to replace. A FIFO without a reader fails
// at once rather than blocking.
bool WriteInto(const fs::path& target, std::string_view bytes, std::string& error) {
    ole::FileDescriptor fd(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0)
        return Fail(error);
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    // O_NONBLOCK was for the open alone. Left on, a full pipe would fail the write with EAGAIN,
    // which WriteAll takes for an error, instead of waiting for the reader. Close is tested too,
    // as it can report a late write error.
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0 ||
        !WriteAll(fd.Get(), bytes) || !fd.Close())
        return Fail(error);
    return true;
}

std::size_t NameMax(const fs::path& folder) {
    const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return max > 0 ? static_cast<std::size_t>(max) : NAME_MAX;
}

std::string HexHash(std::string_view text) {
    uint32_t hash = 2166136261u;
    // This is 32-bit FNV-1a. The unsigned char keeps bytes above 127 from being sign-extended, and
    // the product wraps around by design.
    for (unsigned char c : text)
        hash = (hash ^ c) * 16777619u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", hash);
    return hex;
}

bool IsUniqueChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A save holds a lock on its temporary file while it writes: one that
// nobody holds is left from a save that was killed.
void RemoveIfStale(const fs::path& folder, const std::string& name) {
    const fs::path path = folder / name;
    // O_NOFOLLOW refuses a symbolic link under this name, and O_NONBLOCK keeps a FIFO from holding
    // up the open.
    ole::FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid())
        return;
    // LOCK_NB makes the call fail at once while a running save holds the lock, and that save's
    // file stays.
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0)
        ::unlink(path.c_str());
}

void RemoveStaleTemporaries(const fs::path& folder, std::string_view pattern) {
    const std::string_view prefix = pattern.substr(0, pattern.size() - kUnique.size());
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        // For a.txt, .a.txt.pathvane-Ab3xY9 matches, while .a.txt.pathvane-backup1 is one
        // character too long and is left alone.
        if (name.size() == pattern.size() && name.starts_with(prefix) &&
            std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                        IsUniqueChar))
            RemoveIfStale(folder, std::string(name));
    }
}

// Writes the temporary file whole and gives it the target's name.
bool Replace(const fs::path& target, std::string_view bytes, std::string& error) {
    struct stat existing {};
    const mode_t mode =
        ::stat(target.c_str(), &existing) == 0 ? existing.st_mode & 07777 : NewFileMode();
    // A bare file name has an empty parent, so "." stands for it. The temporary must share the
    // target's folder because a rename cannot cross file systems.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string pattern = TemporaryPattern(target.filename().string(), NameMax(folder));
    RemoveStaleTemporaries(folder, pattern);
    std::string temporary = (folder / pattern).string();
    ole::FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.Get() < 0)
        return Fail(error);
    // The order matters. The lock comes before the first byte so that another save does not take
    // the file for a stale one, and fsync comes before the rename so that a crash does not leave
    // the target's name on unflushed data. The first failing step ends the chain and leaves its
    // errno.
    const bool written = ::flock(fd.Get(), LOCK_EX) == 0 && WriteAll(fd.Get(), bytes) &&
                         ::fchmod(fd.Get(), mode) == 0 && ::fsync(fd.Get()) == 0 && fd.Close() &&
                         std::rename(temporary.c_str(), target.c_str()) == 0;
    if (written)
        return true;
    // Saved first, because unlink may overwrite errno.
    const int reason = errno;
    ::unlink(temporary.c_str());
    return Fail(error, reason);
}

} // namespace

std::string TemporaryPattern(std::string_view name, std::size_t nameMax) {
    // The parts around the name take 1 + 10 + 6 = 17 bytes. With nameMax 255, a name of up to 238
    // bytes is kept whole; a longer one keeps 229 bytes plus "~" and eight hash digits, 255 in
    // all. Cutting needs a nameMax of at least 26, or the subtraction would wrap.
    const std::size_t around = 1 + kTemporaryMark.size() + kUnique.size();
    std::string kept(name);
    if (name.size() + around > nameMax) {
        const std::string hash = "~" + HexHash(name);
        kept = std::string(name.substr(0, nameMax - around - hash.size())) + hash;
    }
    return "." + kept + std::string(kTemporaryMark) + std::string(kUnique);
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string& error) {
    fs::path target;
    if (!FollowLinks(path, target, error))
        return false;
    struct stat st {};
    // A missing target goes on to Replace, which creates it. So does a directory, where the rename
    // fails and gives the system's reason.
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        return WriteInto(target, bytes, error);
    return Replace(target, bytes, error);
}

} // namespace pv::apps
