#pragma once

// Standard output of a command, with every write checked. While it lives,
// std::cout writes through it: its own buffer, then file descriptor 1. The
// first failure is kept with the system's reason, so that a command whose
// output was lost (a full disk, /dev/full, a closed descriptor) fails
// instead of reporting success.

#include <array>
#include <streambuf>
#include <string>

namespace pv::apps {

class StandardOutput : public std::streambuf {
public:
    StandardOutput();
    // Gives std::cout back its own buffer; what is still buffered is
    // written.
    ~StandardOutput() override;
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    // Writes what is buffered and closes standard output, whose close may
    // report a failure of its own. Empty when every write and the close
    // succeeded; otherwise the system's reason for the first failure ("No
    // space left on device"). Nothing may be written afterwards.
    std::string Finish();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int sync() override;

private:
    // Writes the buffer out and empties it; false after any failure.
    bool Drain();
    bool WriteOut(const char* data, std::size_t size);

    std::array<char, 1 << 16> buffer;
    std::streambuf* previous;
    bool wroteAny = false;
    bool closed = false;
    // The first failure's errno; 0 while there was none.
    int failure = 0;
};

} // namespace pv::apps
