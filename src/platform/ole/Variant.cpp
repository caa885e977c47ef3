#include "platform/ole/Variant.h"

namespace pv::ole {

std::string_view VarTypeName(VarType type) {
    switch (type) {
    case VarType::Empty:
        return "empty";
    case VarType::Text:
        return "text";
    case VarType::Int16:
        return "int16";
    case VarType::Int32:
        return "int32";
    }
    return "unknown";
}

} // namespace pv::ole
