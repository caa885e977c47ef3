#pragma once

// The answers of modal dialogs and message boxes, and the ids of the
// buttons that give them. The values are the platform's: the product
// compares against them.

#include <cstdint>

namespace pv::ui {

inline constexpr int32_t IDOK = 1;
inline constexpr int32_t IDCANCEL = 2;
inline constexpr int32_t IDYES = 6;
inline constexpr int32_t IDNO = 7;

} // namespace pv::ui
