#pragma once

// One pass of a control's property exchange. A control writes a single
// exchange function that names its persisted state in order; the same
// function then loads the state from a bag, saves it to one, or resets it:
//
//     px.ExchangeVersion(MakeVersion(2, 1));
//     ControlBase::DoPropExchange(px);
//     px.Text("schema", schema);
//
// No property has a default: loading from a bag that lacks a name, or holds
// a value of another type under it, leaves the property as it was, and a
// reset leaves every property as it is.

#include "platform/ole/PropertyBag.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pv::ole {

// The persisted-state version: major in the upper 16 bits, minor in the lower.
constexpr uint32_t MakeVersion(uint16_t major, uint16_t minor) {
    return static_cast<uint32_t>(major) << 16 | minor;
}
constexpr uint16_t VersionMajor(uint32_t version) {
    return static_cast<uint16_t>(version >> 16);
}
constexpr uint16_t VersionMinor(uint32_t version) {
    return static_cast<uint16_t>(version);
}

enum class ExchangeMode { Load, Save, Reset };

class PropExchange {
public:
    // The name under which the version is kept.
    static constexpr std::string_view kVersionName = "_Version";

    // An exchange that reads the bag, one that writes it, and a reset, which
    // needs none. The bag must outlive the exchange.
    static PropExchange Loading(const PropertyBag& bag) {
        return {ExchangeMode::Load, &bag, nullptr};
    }
    static PropExchange Saving(PropertyBag& bag) { return {ExchangeMode::Save, nullptr, &bag}; }
    static PropExchange Resetting() { return {ExchangeMode::Reset, nullptr, nullptr}; }

    ExchangeMode Mode() const { return mode; }

    // Saving writes current. Loading reads the stored version so that the
    // control can convert an older state; a bag without one (or with one of
    // another type) counts as current. Returns the version of the state being
    // exchanged, which Version() keeps.
    uint32_t ExchangeVersion(uint32_t current);
    uint32_t Version() const { return version; }

    // Exchange one property. True when the value went to or came from the bag.
    bool Text(std::string_view name, std::string& value);
    bool Int16(std::string_view name, int16_t& value);
    bool Int32(std::string_view name, int32_t& value);

private:
    PropExchange(ExchangeMode mode_, const PropertyBag* source_, PropertyBag* target_)
        : mode(mode_), source(source_), target(target_) {}

    bool Exchange(std::string_view name, VarType type, Variant& value);

    ExchangeMode mode;
    const PropertyBag* source;
    PropertyBag* target;
    uint32_t version = 0;
};

} // namespace pv::ole
