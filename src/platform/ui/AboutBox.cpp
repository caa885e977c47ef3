/*
 * Builds the about box from its dialog template, IDD_ABOUTBOX.
 */
#include "platform/ui/AboutBox.h"

#include "platform/ui/ModuleResources.h"

namespace pv::ui {

AboutBox::AboutBox() : Dialog(IDD_ABOUTBOX) {}

} // namespace pv::ui
