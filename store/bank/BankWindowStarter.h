#pragma once
// The way into the bank for any window whose player lacks coins or crystals. The bank window installs
// `showBank`; a build without it logs the request and opens nothing.
#include <functional>

#include "player/ItemModel.h"

class ViewController;

class BankWindowStarter {
public:
    // (parent, the currency to scroll to: Coins shows the coin cells, None the default) -> the bank, or null.
    static inline std::function<ViewController*(ViewController* parent, ItemModel::PriceType currency)> showBank;

    // The installed bank; without one, logs and returns null.
    static ViewController* ShowBank(ViewController* parent, ItemModel::PriceType currency);
};
