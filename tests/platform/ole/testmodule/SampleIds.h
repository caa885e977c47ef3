#pragma once

// The identifiers of the sample module, shared by the module and its tests.

#include "platform/ole/Guid.h"

namespace pv::ole::sample {

inline constexpr Guid kSampleClass = "{79F85FC1-1E27-486C-BC11-DA560EB91844}"_guid;
inline constexpr Guid kBrokenClass = "{F56017BB-6E98-4496-83E0-E4E649D60557}"_guid;
inline constexpr Guid kSampleLib = "{C5A933C4-02E9-4425-B491-54AABCD9C9CC}"_guid;
inline constexpr Guid kSampleInterface = "{530FB984-4CDB-4294-B453-FDB1A03AE444}"_guid;
inline constexpr const char* kSampleProgId = "PvTest.Sample.1";
inline constexpr const char* kBrokenProgId = "PvTest.Broken.1";

} // namespace pv::ole::sample
