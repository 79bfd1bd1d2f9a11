// The busy indicator of the options window's promo-code requests.
#include "gui/options/OptionsHooks.h"
#include "scene/InputHelper.h"

namespace {
[[maybe_unused]] const bool installed = [] {
    OptionsHooks::showActivityView = [] { InputHelper::ShowActivityView(); };
    OptionsHooks::hideActivityView = [] { InputHelper::HideActivityView(); };
    return true;
}();
}  // namespace
