#include "MahjongSettingsModel.h"

#include "ho/LocationHooks.h"

namespace {
[[maybe_unused]] const bool installed = [] {
    LocationHooks::mahjongRandomLayoutName = [] { return MahjongSettingsModel::RandomLayoutName; };
    return true;
}();
}  // namespace
