// The quest window's offer pads open the no-internet box when a money-priced offer cannot be bought offline.
#include "online/NoInternetMessageBox.h"
#include "quests/ui/ItemGuideHooks.h"

namespace {
[[maybe_unused]] const bool noInternetForQuestsInstalled = [] {
    ItemGuideHooks::showNoInternet = [](ViewController* over) { NoInternetMessageBox::ShowMessageBox(over); };
    return true;
}();
}  // namespace
