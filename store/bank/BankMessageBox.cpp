/*
 * Shows the message and works from the bag its button handler receives, so nothing of the caller
 * is held while the box is open.
 */
#include "store/bank/BankMessageBox.h"

#include "gui/common/MessageBox.h"
#include "store/bank/BankWindowStarter.h"

MessageBoxViewController* BankMessageBox::ShowMessageBox(ViewController* parent) {
    return MessageBox::ShowMessageBox(
        parent, "ID_Text_BankMessageText",
        [](MessageBoxViewController::MessageBoxBag& bag) {
            auto* box = bag.MessageBox.Get();
            // The parent is read before the box closes, while the box can still be asked. Without
            // one the bank is opened over null.
            ViewController* under = box ? box->Parent.Get() : nullptr;
            if (box) box->Close();
            BankWindowStarter::ShowBank(under, ItemModel::PriceType::None);
        },
        "ID_Text_BankMessageTextButton");
}
