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

} // namespace pv
