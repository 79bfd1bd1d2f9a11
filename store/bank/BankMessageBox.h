#pragma once
// The message that sends a player short of money to the bank: "ID_Text_BankMessageText" with one button
// that closes the box and opens the bank over the box's parent.
class MessageBoxViewController;
class ViewController;

class BankMessageBox {
public:
    static MessageBoxViewController* ShowMessageBox(ViewController* parent);
};
