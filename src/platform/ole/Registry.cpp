/*
 * Reads the registry file into a RegistryTree and rewrites it under a lock. Read loads the whole
 * file with ReadWholeFile and parses it, taking no lock because a writer swaps in a finished file
 * by rename. Update resolves a link, creates the folder, takes the lock, reads the current tree,
 * runs the caller's edit and hands the new text to WriteAtomically. The lock has to be held from
 * before the read until after the rename, or two writers could start from the same tree and one
 * would lose its changes.
 */
#include "platform/ole/Registry.h"

#include "platform/ole/FileDescriptor.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace pv::ole {

namespace fs = std::filesystem;

namespace {

// A registry larger than this is some other file given by mistake.
constexpr off_t kMaxFileSize = 64 << 20;

std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

// Call this straight after the failed call, since any later system call may overwrite errno.
std::string ErrnoText() {
    return std::strerror(errno);
}

// Reads the file into text; exists is false (and the status success) when
// there is no file at all.
Status ReadWholeFile(const fs::path& file, std::string& text, bool& exists) {
    exists = false;
    text.clear();
    auto fail = [&file](const std::string& reason) {
        return Status::Failure(REGDB_E_READREGDB,
                               "cannot read registry file " + Quoted(file) + ": " + reason);
    };
    // Non-blocking so that a FIFO put in its place cannot stall the open.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) {
        // Only ENOENT counts as "no file". Any other error, such as missing permission, must fail,
        // or Update would start from an empty tree and replace a registry it could not read.
        if (errno == ENOENT)
            return {};
        return fail(ErrnoText());
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0)
        return fail(ErrnoText());
    // A non-blocking open of a FIFO for reading succeeds, so the file type is checked here before
    // anything is read.
    if (!S_ISREG(st.st_mode))
        return fail("not a regular file");
    if (st.st_size > kMaxFileSize)
        return fail("larger than " + std::to_string(kMaxFileSize >> 20) + " MiB");
    exists = true;
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(ErrnoText());
        if (n == 0)
            return {};
        text.append(buffer, static_cast<size_t>(n));
        // The size is tested again while reading because the file may have grown since fstat.
        if (text.size() > static_cast<size_t>(kMaxFileSize))
            return fail("larger than " + std::to_string(kMaxFileSize >> 20) + " MiB");
    }
}

// A single write may take only part of the text, so the loop goes on with the rest. A result of
// zero counts as failure, so the loop cannot spin without progress.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Writes text to a temporary file beside the target and renames it over the
// target, which therefore holds either its old or its new text, never a part.
Status WriteAtomically(const fs::path& target, std::string_view text) {
    auto fail = [&target](const std::string& reason) {
        return Status::Failure(REGDB_E_WRITEREGDB, "cannot write registry file " + Quoted(target) +
                                                       ": " + reason +
                                                       "; the file keeps its old content");
    };
    // The temporary file sits in the target's own folder because rename does not work across file
    // systems. mkostemp replaces the X characters in place, so afterwards `temp` holds the real
    // name for the unlink and the rename.
    std::string temp =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.Get() < 0)
        return fail("temporary file: " + ErrnoText());
    // The reason is built by the caller before this runs, so the unlink cannot disturb the errno
    // it describes.
    auto failAndRemove = [&](const std::string& reason) {
        ::unlink(temp.c_str());
        return fail(reason);
    };
    // mkostemp creates the file readable and writable by its owner only. Copying the old mode
    // keeps a registry shared with other users readable for them; a first registry keeps the
    // narrow mode.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0)
        ::fchmod(fd.Get(), old.st_mode & 07777);
    if (!WriteAll(fd.Get(), text))
        return failAndRemove(ErrnoText());
    // The data must be on disk before the rename, or a power cut could leave the registry's name
    // on a file with missing content.
    if (::fsync(fd.Get()) != 0)
        return failAndRemove(ErrnoText());
    // Some file systems report a failed write only at close, so this result is checked before the
    // old file is replaced.
    if (!fd.Close())
        return failAndRemove(ErrnoText());
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return failAndRemove(ErrnoText());
    // The rename itself reaches the disk with the folder; a failure here
    // leaves a correct file that may just be older after a power cut.
    FileDescriptor folder(::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0)
        ::fsync(folder.Get());
    return {};
}

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

} // namespace

Status Registry::DefaultPath(fs::path& path) {
    if (const char* file_ = NonEmptyEnv("PATHVANE_REGISTRY")) {
        path = file_;
        return {};
    }
    // Relative values of XDG_CONFIG_HOME are invalid and ignored.
    if (const char* config = NonEmptyEnv("XDG_CONFIG_HOME"); config && config[0] == '/') {
        path = fs::path(config) / "pathvane" / "registry";
        return {};
    }
    if (const char* home = NonEmptyEnv("HOME")) {
        path = fs::path(home) / ".config" / "pathvane" / "registry";
        return {};
    }
    return Status::Failure(E_FAIL, "no registry file: set PATHVANE_REGISTRY, XDG_CONFIG_HOME or "
                                   "HOME");
}

// Parses into a local tree, so the caller's tree changes only on success.
Status Registry::Read(RegistryTree& tree) const {
    std::string text;
    bool exists = false;
    if (Status st = ReadWholeFile(file, text, exists); !st.Ok())
        return st;
    RegistryTree read;
    if (Status st = RegistryTree::FromText(text, read); !st.Ok())
        return Status::Failure(st.code, "registry file " + Quoted(file) + " is damaged (" +
                                            st.message + "); repair or remove it");
    tree = std::move(read);
    return {};
}

Status Registry::Update(const std::function<Status(RegistryTree&)>& edit) {
    auto fail = [this](const std::string& reason) {
        return Status::Failure(REGDB_E_WRITEREGDB,
                               "cannot update registry file " + Quoted(file) + ": " + reason);
    };
    std::error_code ec;
    fs::path target = file;
    // A registry reached through a link is replaced where it really lives.
    if (fs::is_symlink(target, ec)) {
        // Renaming onto the link itself would put a plain file in its place and leave the real
        // registry unchanged.
        target = fs::weakly_canonical(target, ec);
        if (ec)
            return fail(ec.message());
    }
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec)
            return fail("cannot create its folder: " + ec.message());
    }

    // The lock lives on its own file because the rename gives the registry a new inode: a process
    // locking the new file would not be held up by a lock on the old one. The name comes from the
    // resolved target, so writers arriving through a link and directly share one lock.
    fs::path lockPath = target;
    lockPath += ".lock";
    FileDescriptor lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    if (lock.Get() < 0)
        return fail("lock file " + Quoted(lockPath) + ": " + ErrnoText());
    // flock has no timeout of its own, so the lock is tried without blocking every 5 ms until the
    // deadline. The steady clock keeps the wait unaffected by changes to the system time. Even a
    // zero timeout gets one attempt.
    auto deadline = std::chrono::steady_clock::now() + lockTimeout;
    while (::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return fail("lock file " + Quoted(lockPath) + ": " + ErrnoText());
        if (std::chrono::steady_clock::now() >= deadline)
            return fail("another process holds its lock");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    RegistryTree tree;
    // Reads the resolved target, not `file`, so that the tree comes from the same file the rename
    // replaces.
    if (Status st = Registry(target).Read(tree); !st.Ok())
        return Status::Failure(st.code, st.message + "; nothing was written");
    // The copy shows whether the edit changed anything; registering the same data again leaves the
    // file untouched.
    RegistryTree before = tree;
    Status edited = edit(tree);
    if (!edited.Ok() || tree == before)
        return edited;
    if (Status st = WriteAtomically(target, tree.ToText()); !st.Ok())
        return st;
    // Returns the edit's own status, so a success code other than the plain one reaches the
    // caller.
    return edited;
}

} // namespace pv::ole
