/*
 * Passes a request for the bank to the installed hook and returns its result; with no hook it
 * warns and returns null.
 */
#include "store/bank/BankWindowStarter.h"

#include <string>

#include "platform/base/Log.h"

ViewController* BankWindowStarter::ShowBank(ViewController* parent, ItemModel::PriceType currency) {
    if (showBank) return showBank(parent, currency);
    engine::Debug::LogWarning("Bank: no bank window in this build (asked for currency " +
                              std::to_string(static_cast<int>(currency)) + ")");
    return nullptr;
}
