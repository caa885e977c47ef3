#pragma once

// A failure to read diagram text. what() is the message the user is shown,
// one of the reader's own texts such as "Invalid File".

#include <stdexcept>

namespace pv {

class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The message of every malformed DATA block.
inline constexpr const char* kInvalidFile = "Invalid File";
// The message of any other failure of a read, memory running out included.
inline constexpr const char* kUnknownError = "Unknown Error reading";

// A read that memory running out ended. Its message is the reader's
// kUnknownError, which the control shows; a program that tells memory apart
// from damaged text catches this one first.
class ReadOutOfMemory : public ReadError {
public:
    ReadOutOfMemory() : ReadError(kUnknownError) {}
};

} // namespace pv
