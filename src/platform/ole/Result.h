#pragma once

// Result codes of the component services. A result is a signed 32-bit value:
// zero or positive is success, negative (the top bit set) is a failure. The
// values are the well-known ones that modules and hosts agree on, so a code
// printed by a tool can be looked up by a person.

#include <cstdint>
#include <string>

namespace pv::ole {

using Result = int32_t;

constexpr Result FailureCode(uint32_t bits) {
    return static_cast<Result>(bits);
}

inline constexpr Result S_OK = 0;
inline constexpr Result S_FALSE = 1;

inline constexpr Result E_NOTIMPL = FailureCode(0x80004001);
inline constexpr Result E_NOINTERFACE = FailureCode(0x80004002);
inline constexpr Result E_POINTER = FailureCode(0x80004003);
inline constexpr Result E_FAIL = FailureCode(0x80004005);
inline constexpr Result E_UNEXPECTED = FailureCode(0x8000FFFF);
inline constexpr Result E_ACCESSDENIED = FailureCode(0x80070005);
inline constexpr Result E_OUTOFMEMORY = FailureCode(0x8007000E);
inline constexpr Result E_INVALIDARG = FailureCode(0x80070057);

inline constexpr Result DISP_E_MEMBERNOTFOUND = FailureCode(0x80020003);
inline constexpr Result DISP_E_TYPEMISMATCH = FailureCode(0x80020005);
inline constexpr Result DISP_E_OVERFLOW = FailureCode(0x8002000A);
inline constexpr Result DISP_E_UNKNOWNNAME = FailureCode(0x80020006);
inline constexpr Result DISP_E_BADPARAMCOUNT = FailureCode(0x8002000E);

inline constexpr Result TYPE_E_REGISTRYACCESS = FailureCode(0x8002801C);
inline constexpr Result TYPE_E_LIBNOTREGISTERED = FailureCode(0x8002801D);

inline constexpr Result SELFREG_E_TYPELIB = FailureCode(0x80040200);
inline constexpr Result SELFREG_E_CLASS = FailureCode(0x80040201);

inline constexpr Result CLASS_E_NOAGGREGATION = FailureCode(0x80040110);
inline constexpr Result CLASS_E_CLASSNOTAVAILABLE = FailureCode(0x80040111);

inline constexpr Result REGDB_E_READREGDB = FailureCode(0x80040150);
inline constexpr Result REGDB_E_WRITEREGDB = FailureCode(0x80040151);
inline constexpr Result REGDB_E_KEYMISSING = FailureCode(0x80040152);
inline constexpr Result REGDB_E_CLASSNOTREG = FailureCode(0x80040154);

inline constexpr Result CO_E_CLASSSTRING = FailureCode(0x800401F3);
inline constexpr Result CO_E_DLLNOTFOUND = FailureCode(0x800401F8);
inline constexpr Result CO_E_ERRORINDLL = FailureCode(0x800401F9);

constexpr bool Succeeded(Result r) {
    return r >= 0;
}
constexpr bool Failed(Result r) {
    return r < 0;
}

// The code as a person reads it: "0x80070057 E_INVALIDARG". A code without a
// name here gives the hexadecimal form alone.
std::string ResultText(Result r);

// A result together with the reason, for operations a person can make fail
// (a damaged file, a module that is not there). Success has no message.
// A bare result converts to a Status without a message.
struct Status {
    Result code = S_OK;
    std::string message;

    Status() = default;
    Status(Result c) : code(c) {}
    Status(Result c, std::string m) : code(c), message(std::move(m)) {}

    static Status Failure(Result code_, std::string message_) {
        return {code_, std::move(message_)};
    }
    bool Ok() const { return Succeeded(code); }
};

} // namespace pv::ole
