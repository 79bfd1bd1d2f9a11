#include "online/NoInternetMessageBox.h"

#include "ho_ui/windows/PreviewHooks.h"

#include "core/text/Extensions.h"
#include "gui/common/MessageBox.h"

bool NoInternetMessageBox::CheckInternet(ViewController* parent) {
    if (Extensions::CheckInternet()) return true;
    ShowMessageBox(parent);
    return false;
}

MessageBoxViewController* NoInternetMessageBox::ShowMessageBox(ViewController* parent) {
    auto* box = MessageBox::ShowMessageBox(parent, TextId);
    if (!box) engine::Debug::LogError("The no-internet window could not be opened");
    return box;
}

namespace {
[[maybe_unused]] const bool installed = [] {
    PreviewHooks::showNoInternet = [](ViewController* parent) { NoInternetMessageBox::ShowMessageBox(parent); };
    return true;
}();
}  // namespace
