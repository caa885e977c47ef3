/*
 * Takes the place of std::cout's buffer for the object's lifetime and keeps the errno of the first
 * write or close that failed. Small writes collect in the buffer; overflow, xsputn and sync empty
 * it through Drain, and bytes reach descriptor 1 in WriteOut alone. Finish comes last: it flushes,
 * closes the descriptor and turns the kept errno into text.
 */
#include "StandardOutput.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <unistd.h>

namespace pv::apps {

StandardOutput::StandardOutput() : previous(std::cout.rdbuf(this)) {
    setp(buffer.data(), buffer.data() + buffer.size());
}

StandardOutput::~StandardOutput() {
    Drain();
    std::cout.rdbuf(previous);
}

std::string StandardOutput::Finish() {
    std::cout.flush();
    Drain();
    if (!closed) {
        closed = true;
        // A descriptor that the caller closed is no failure while nothing
        // had to be written to it.
        if (::close(STDOUT_FILENO) != 0 && failure == 0 && (errno != EBADF || wroteAny))
            failure = errno;
    }
    return failure == 0 ? std::string() : std::strerror(failure);
}

StandardOutput::int_type StandardOutput::overflow(int_type c) {
    if (!Drain())
        return traits_type::eof();
    // An eof argument asks for a flush without a character; not_eof gives a value that means
    // success.
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize StandardOutput::xsputn(const char* data, std::streamsize size) {
    const auto count = static_cast<std::size_t>(size);
    // A block that does not fit goes straight to the descriptor, after the buffered bytes so that
    // the order holds.
    if (count <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), data, count);
        pbump(static_cast<int>(count));
        return size;
    }
    if (!Drain() || !WriteOut(data, count))
        return 0;
    return size;
}

int StandardOutput::sync() {
    return Drain() ? 0 : -1;
}

bool StandardOutput::Drain() {
    const bool written = WriteOut(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    // Emptied even after a failure, so lost bytes are not tried again.
    setp(buffer.data(), buffer.data() + buffer.size());
    return written;
}

// After one failure nothing more is written: the output is lost already,
// and the first reason is the one to report.
bool StandardOutput::WriteOut(const char* data, std::size_t size) {
    if (failure != 0 || closed)
        return size == 0;
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so EIO stands in for the reason.
            failure = n < 0 ? errno : EIO;
            return false;
        }
        wroteAny = true;
        // A write may take less than it was given: of 70000 bytes with 65536 taken, the next turn
        // sends 4464.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace pv::apps
