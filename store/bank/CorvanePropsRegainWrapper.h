#pragma once
// The game's receiver on the publisher bridge: the bridge's payment result goes to the payment listener
// (the channel store), and a gift-code answer becomes the code's content. Gift codes have exactly 8
// characters; one waits for its answer at a time. The bridge control (online/) hands it the parsed
// messages 21 and 24.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QuickSDKPaymentEvents;

class CorvanePropsRegainWrapper {
public:
    // A redeemed code's content: its text, one "item-path count" line per entry (PromoCodeData::Parse).
    using Data = std::shared_ptr<const void>;
    using Answer = std::function<void(const std::string& code, Data data)>;
    static constexpr std::size_t CodeLength = 8;

    static CorvanePropsRegainWrapper& Instance();

    void SetPaymentsListener(QuickSDKPaymentEvents* listener);
    QuickSDKPaymentEvents* PaymentsListener() const { return paymentEventsListener; }

    // False (logged, nothing sent) for a code of another length; true when sent (message 24). A code still
    // waiting for its answer is given up: its caller hears no content.
    bool SendPromoCode(const std::string& codeName, Answer onComplete);
    // The bridge's 21. The bridge is told the order is done with (22) when the listener is done with it.
    void onPayResult(int result, const std::string& goodsId, const std::string& orderId);
    // The bridge's 24; amount < 0: unreadable. Content only for msg "success" and a readable amount:
    // "golds" coins, "diamonds" crystals, any other kind an empty content.
    void onGiftResult(long long amount, const std::string& propType, const std::string& msg);
    // Message 22: the bridge may forget the order's result.
    void Acknowledge(const std::string& orderId);

    // The content a gift answer gives, or null.
    static std::shared_ptr<const std::string> GiftContent(long long amount, const std::string& propType,
                                                          const std::string& msg);
    // Codes sent since the start or the last reset.
    const std::vector<std::string>& SentCodes() const { return sent_; }
    void Reset();

private:
    QuickSDKPaymentEvents* paymentEventsListener = nullptr;
    Answer onCodeProcessed;
    std::string curCodeName;
    std::vector<std::string> sent_;
};
