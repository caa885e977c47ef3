#pragma once

// The module's type library PATHVANELib, as data: the control's dispatch and
// event interfaces and the class Pathvane. It imports the standard
// automation library, whose types it uses but does not describe.
//
// The library declares version 1.0, which is what registering it writes and
// therefore what unregistering removes; the module's own version pair 2.1
// (CPathvaneApp::kVersionMajor, kVersionMinor) is a different number.

#include "platform/ole/TypeLib.h"

namespace pv {

using ole::operator""_guid;

inline constexpr ole::Guid kPathvaneTypeLibId = "{41CB5480-764E-407B-954F-84E6DEE451CC}"_guid;

const ole::TypeLibDesc& PathvaneTypeLib();

} // namespace pv
