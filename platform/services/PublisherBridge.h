#pragma once
// The local publisher bridge: the publisher's Android activity as the game sees it. The game sends typed
// messages with a text and makes synchronous calls ("getCpOrderID" gives a fresh order id); the bridge
// answers a frame later with JSON {"type": number, "content": text} addressed to the object "NativeCtrl".
// What it does with the game's messages:
//   2  a rewarded video: answers 2 with the video answer ("Success", "Fail"; none: no answer at all);
//   21 an order (JSON goodsName, goodsId, price, extrasParams, cpOrderID): kept until the paying side
//      gives its result, answered as 21 {"payResult", "goodsId", "orderId"};
//   22 an order id: the result of that order is done with;
//   24 a gift code: answered as 24 {"propNumber", "msg", "propType"} from the gift-code table.
// A result 0 stays in the store file until 22 names its order, and is answered again at every start.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine::services {

class PublisherBridge {
public:
    static inline const std::string ObjectName = "NativeCtrl";

    struct Order {
        std::string goodsName, goodsId, extrasParams, cpOrderID;
        double price = 0;
    };
    struct Gift {
        long long propNumber = 0;
        std::string propType;  // "golds", "diamonds", ...
    };

    static void Send(int type, const std::string& text);
    // "" for a method the activity does not have.
    static std::string Call(const std::string& method);
    // Every message sent since the start or the last reset, in order.
    static std::vector<std::pair<int, std::string>> Sent();
    static void ClearSent();

    // Orders sent with 21 and not yet given a result.
    static std::vector<Order> PlacedOrders();
    // The paying side's result for a placed order (0: paid); false when no such order waits.
    static bool PayResult(const std::string& cpOrderId, int result);
    // Any answer, as the activity would send it (forged or unreadable ones in tests).
    static void Answer(int type, const std::string& content);
    static void AnswerRaw(const std::string& json);
    // The answers due before the current frame, oldest first; each is handed out once.
    static std::vector<std::string> TakeAnswers();

    // "Success", "Fail", or "" for no answer to videos. "Success" by default.
    static void SetVideoAnswer(std::string answer);
    // The codes the publisher honours; each is redeemed once per run.
    static void SetGiftCodes(std::map<std::string, Gift> codes);
    // Reads "giftCodes" {"CODE": {"propNumber": n, "propType": "golds"}} from a settings file; a missing
    // file gives none, an unreadable one is logged and gives none.
    static void LoadGiftCodes(const std::string& settingsFile);

    // Where results 0 survive a restart; reading it queues them to be answered again. "" keeps them in
    // memory. A file that cannot be read is logged and left in place.
    static void SetStoreFile(std::string path);
    static const std::string& StoreFile();
    // Results 0 whose order was not yet named by 22: (order id, goods id).
    static std::vector<std::pair<std::string, std::string>> Unacknowledged();

    static void Reset();
};

}  // namespace engine::services
