#pragma once
// The way into the bank for any window whose player lacks coins or crystals: group "Bank", name "BankWindow".
// The bank window installs `showBank`; a build without it logs the request and opens nothing.
#include <functional>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "player/ItemModel.h"

class ViewController;

class BankWindowStarter : public IWindowStarter {
public:
    // (parent, the currency to scroll to: Coins shows the coin cells, None the default) -> the bank, or null.
    static inline std::function<ViewController*(ViewController* parent, ItemModel::PriceType currency)> showBank;

    // Offline: the no-internet window over the parent and null. A bank already open: null. Else the bank,
    // without a parent window, shown.
    static ViewController* ShowBank(ViewController* parent, ItemModel::PriceType currency);

    explicit BankWindowStarter(bool showCoins) : showCoins(showCoins) {}
    std::string GetGroup() const override { return "Bank"; }
    std::string GetName() const override { return "BankWindow"; }
    // Hands over the profile and whether to scroll to the coins.
    void SetupModels(ViewController* window) override;

    bool showCoins = false;
};
