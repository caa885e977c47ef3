/*
 * Reads a whole input into memory, from a regular file or standard input, within kMaxInputSize.
 * The limit is applied twice: the size from fstat refuses a large file before any reading, and
 * ReadAll counts what arrives, because a pipe has no size and a file may grow meanwhile.
 */
#include "InputFile.h"

#include "platform/ole/FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pv::apps {

namespace {

// The shift by 20 divides by 1048576, so a limit of 268435456 bytes reads as 256 MB.
const std::string kTooLarge = "larger than " + std::to_string(kMaxInputSize >> 20) + " MB";

// Reads to the end, or until more than kMaxInputSize bytes have come.
std::optional<std::string> ReadAll(int fd, std::size_t expected, std::string& error) {
    std::string text;
    // The expected size is only a hint that saves regrowing the string; the end of the input
    // decides the length.
    text.reserve(std::min(expected, kMaxInputSize));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0)
            return text;
        // Tested before appending, so the text never passes the limit; an input of exactly that
        // size is accepted.
        if (text.size() + static_cast<std::size_t>(n) > kMaxInputSize) {
            error = kTooLarge;
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// Why a file of this kind and size is refused; empty when it is not.
std::string Refusal(const struct stat& st) {
    if (S_ISDIR(st.st_mode))
        return std::strerror(EISDIR);
    if (!S_ISREG(st.st_mode))
        return "not a regular file";
    if (static_cast<std::size_t>(st.st_size) > kMaxInputSize)
        return kTooLarge;
    return {};
}

} // namespace

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::string& error) {
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    ole::FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    // The check goes through the open descriptor, not the path, so the file examined is the one
    // that is read.
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    // For an accepted file this also clears whatever `error` held before.
    if (error = Refusal(st); !error.empty())
        return std::nullopt;
    return ReadAll(fd.Get(), static_cast<std::size_t>(st.st_size), error);
}

std::optional<std::string> ReadStandardInput(std::string& error) {
    struct stat st {};
    if (::fstat(STDIN_FILENO, &st) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    // Only a regular file's size is used here. A pipe or terminal passes 0, and ReadAll's own
    // count enforces the limit.
    const bool sized = S_ISREG(st.st_mode);
    if (sized && static_cast<std::size_t>(st.st_size) > kMaxInputSize) {
        error = kTooLarge;
        return std::nullopt;
    }
    return ReadAll(STDIN_FILENO, sized ? static_cast<std::size_t>(st.st_size) : 0, error);
}

std::optional<std::string> ReadInput(std::string_view path, std::string& error) {
    // A file that is really named "-" can still be reached as "./-".
    if (path == "-")
        return ReadStandardInput(error);
    return ReadRegularFile(std::filesystem::path(path), error);
}

} // namespace pv::apps
