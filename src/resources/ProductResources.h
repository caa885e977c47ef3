#pragma once

// The product's string table, context menus and dialog templates, put into
// the platform's resource registry (platform/ui/Resources.h). Their numbers
// are named in ResourceIds.h.

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MenuTemplate.h"
#include "platform/ui/Resources.h"

#include <span>

namespace pv {

namespace ProductResources {

// The tables, the strings in increasing order of id.
std::span<const ui::StringResource> Strings();
std::span<const ui::MenuTemplate> Menus();
std::span<const ui::DialogTemplate> Dialogs();

} // namespace ProductResources

// Registers the tables; calling it again changes nothing. Including
// ResourceIds.h makes a program call it before main.
void RegisterProductResources();

} // namespace pv
