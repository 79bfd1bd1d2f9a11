#pragma once
// The no-internet window: a message box with "ID_Text_NoInternet" that features open when they need the
// network and the device is offline.
#include <string>

class MessageBoxViewController;
class ViewController;

class NoInternetMessageBox {
public:
    static inline const std::string TextId = "ID_Text_NoInternet";

    // True when online; otherwise shows the no-internet window over `parent` (may be null) and returns false.
    static bool CheckInternet(ViewController* parent);
    // Opens and shows the window; null when it could not be opened (logged).
    static MessageBoxViewController* ShowMessageBox(ViewController* parent);
};
