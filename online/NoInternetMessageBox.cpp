#include "online/NoInternetMessageBox.h"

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
