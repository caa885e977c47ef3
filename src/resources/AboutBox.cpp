/*
 * Ties the about dialog to its template; ui::Dialog does the rest.
 */
#include "resources/AboutBox.h"

#include "resources/ResourceIds.h"

namespace pv {

AboutBox::AboutBox() : Dialog(IDD_ABOUTBOX) {}

} // namespace pv
