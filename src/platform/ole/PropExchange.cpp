/*
 * Runs a control's property list in one of three modes. The typed methods wrap the value in a
 * Variant, pass it through Exchange, which reads or writes the bag, and copy it back on success.
 */
#include "platform/ole/PropExchange.h"

namespace pv::ole {

uint32_t PropExchange::ExchangeVersion(uint32_t current) {
    version = current;
    // Starts as current, which is what a save writes; a load replaces it if the bag has a version.
    // The cast keeps the bits, so version 2.1 is stored as 0x00020001, or 131073.
    int32_t stored = static_cast<int32_t>(current);
    if (Int32(kVersionName, stored) && mode == ExchangeMode::Load)
        version = static_cast<uint32_t>(stored);
    return version;
}

bool PropExchange::Exchange(std::string_view name, VarType type, Variant& value) {
    switch (mode) {
    case ExchangeMode::Load: {
        const Variant* stored = source->Read(name);
        // The type must match exactly and nothing is converted: an Int16 in the bag does not
        // satisfy a request for an Int32.
        if (!stored || stored->Type() != type)
            return false;
        value = *stored;
        return true;
    }
    case ExchangeMode::Save:
        target->Write(name, value);
        return true;
    case ExchangeMode::Reset:
        return false;
    }
    return false;
}

bool PropExchange::Text(std::string_view name, std::string& value) {
    // Carries the value out on a save and receives the stored one on a load; after a save the copy
    // back assigns the same text.
    Variant v(value);
    if (!Exchange(name, VarType::Text, v))
        return false;
    value = v.Text();
    return true;
}

bool PropExchange::Int16(std::string_view name, int16_t& value) {
    Variant v(value);
    if (!Exchange(name, VarType::Int16, v))
        return false;
    value = v.Int16();
    return true;
}

bool PropExchange::Int32(std::string_view name, int32_t& value) {
    Variant v(value);
    if (!Exchange(name, VarType::Int32, v))
        return false;
    value = v.Int32();
    return true;
}

} // namespace pv::ole
