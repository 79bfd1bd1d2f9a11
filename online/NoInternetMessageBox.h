#pragma once
// The no-internet window ("Common"/"NoInternetMessage", text "ID_Text_NoInternet") that features open when
// they need the network and the device is offline. The check reads only the device's reachability: it makes
// no request and never waits.
#include <string>

class ViewController;

class NoInternetMessageBox {
public:
    static inline const std::string TextId = "ID_Text_NoInternet";

    // True when online; otherwise shows the no-internet window over `parent` (may be null) and returns false.
    static bool CheckInternet(ViewController* parent);
    // Opens and shows the window over `parent`; null when it could not be opened (logged).
    static ViewController* ShowMessageBox(ViewController* parent);
};
