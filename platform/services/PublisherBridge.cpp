/*
 * Acts as the publisher's side of a message exchange: Send records each message and dispatches on
 * its type, and answers go as text into a queue from which TakeAnswers hands out those of earlier
 * frames. PayResult takes an order off the placed list and, if it was paid, puts it on the kept
 * list, which it leaves when message 22 names it. The kept list is mirrored in the store file,
 * which SetStoreFile reads back and answers again. The helpers in the unnamed namespace take no
 * lock; the public methods calling them hold it.
 */
#include "PublisherBridge.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <random>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Time.h"

namespace engine::services {

namespace {

struct BridgeKept {
    std::string orderId, goodsId;
};

struct BridgeDue {
    int frame = 0;
    std::string json;
};

struct BridgeState {
    std::recursive_mutex mutex;
    std::vector<std::pair<int, std::string>> sent;
    std::vector<PublisherBridge::Order> placed;
    std::vector<BridgeKept> kept;
    std::vector<BridgeDue> due;
    std::map<std::string, PublisherBridge::Gift> gifts;
    std::vector<std::string> redeemed;
    std::string videoAnswer = "Success";
    std::string storeFile;
    std::uint64_t counter = 0;
};

BridgeState& Bridge() {
    static BridgeState s;
    return s;
}

// The content goes in as a string even when it is itself JSON, so a receiver of type 21 or 24
// parses twice: first the envelope, then its content.
void Queue(int type, const std::string& content) {
    Bridge().due.push_back({Time::frameCount(), nlohmann::json{{"type", type}, {"content", content}}.dump()});
}

std::string PayAnswer(int result, const std::string& goodsId, const std::string& orderId) {
    return nlohmann::json{{"payResult", result}, {"goodsId", goodsId}, {"orderId", orderId}}.dump();
}

// Rewrites the whole list each time, so settled orders vanish from the file and an empty list
// becomes []. If a write fails, the entries stay in memory and go out with the next one that
// succeeds.
void WriteStore() {
    auto& s = Bridge();
    if (s.storeFile.empty()) return;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& k : s.kept) list.push_back({{"orderId", k.orderId}, {"goodsId", k.goodsId}});
    std::string error;
    if (!files::WriteAtomic(s.storeFile, list.dump(), &error))
        Debug::LogError("Publisher bridge: the store file " + s.storeFile + " could not be written: " + error);
}

// All five fields are required: a missing one, or a price sent as text such as "6", throws, and
// the order is logged and not placed. No answer is queued for it.
void TakeOrder(const std::string& text) {
    try {
        const auto j = nlohmann::json::parse(text);
        PublisherBridge::Order o{j.at("goodsName").get<std::string>(), j.at("goodsId").get<std::string>(),
                                 j.at("extrasParams").get<std::string>(), j.at("cpOrderID").get<std::string>(),
                                 j.at("price").get<double>()};
        Bridge().placed.push_back(std::move(o));
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Publisher bridge: an order that cannot be read is refused: ") + e.what());
    }
}

// Used codes are remembered apart from the gift table, so loading a new table does not make a code
// good again. A refused code still gets an answer, with propNumber 0 and no propType.
void Redeem(const std::string& code) {
    auto& s = Bridge();
    const auto gift = s.gifts.find(code);
    const bool used = std::find(s.redeemed.begin(), s.redeemed.end(), code) != s.redeemed.end();
    nlohmann::json answer;
    if (gift == s.gifts.end() || used) {
        answer = {{"propNumber", 0}, {"msg", used ? "used" : "invalid"}};
    } else {
        s.redeemed.push_back(code);
        answer = {{"propNumber", gift->second.propNumber}, {"msg", "success"}, {"propType", gift->second.propType}};
    }
    Queue(24, answer.dump());
}

}  // namespace

void PublisherBridge::Send(int type, const std::string& text) {
    auto& s = Bridge();
    std::lock_guard lock(s.mutex);
    s.sent.emplace_back(type, text);
    switch (type) {
        case 2:
            if (!s.videoAnswer.empty()) Queue(2, s.videoAnswer);
            break;
        case 21:
            TakeOrder(text);
            break;
        case 22: {
            // The size tells whether the id matched anything; an unknown or repeated id leaves the
            // file untouched.
            const auto before = s.kept.size();
            std::erase_if(s.kept, [&](const BridgeKept& k) { return k.orderId == text; });
            if (s.kept.size() != before) WriteStore();
            break;
        }
        case 24:
            Redeem(text);
            break;
        default:
            break;
    }
}

std::string PublisherBridge::Call(const std::string& method) {
    if (method != "getCpOrderID") return {};
    // Unique across restarts: the wall clock, a per-process random part and a counter.
    static const std::uint32_t salt = std::random_device{}();
    std::lock_guard lock(Bridge().mutex);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Reset leaves the counter alone, so two calls in the same millisecond still differ, ending
    // for instance in -1 and -2.
    return "cp" + std::to_string(ms) + "-" + std::to_string(salt) + "-" + std::to_string(++Bridge().counter);
}

std::vector<std::pair<int, std::string>> PublisherBridge::Sent() {
    std::lock_guard lock(Bridge().mutex);
    return Bridge().sent;
}

void PublisherBridge::ClearSent() {
    std::lock_guard lock(Bridge().mutex);
    Bridge().sent.clear();
}

std::vector<PublisherBridge::Order> PublisherBridge::PlacedOrders() {
    std::lock_guard lock(Bridge().mutex);
    return Bridge().placed;
}

bool PublisherBridge::PayResult(const std::string& cpOrderId, int result) {
    auto& s = Bridge();
    std::lock_guard lock(s.mutex);
    const auto at =
        std::find_if(s.placed.begin(), s.placed.end(), [&](const Order& o) { return o.cpOrderID == cpOrderId; });
    if (at == s.placed.end()) return false;
    // Copied because the erase invalidates the iterator, and the order is still needed for the
    // store and the answer.
    const Order order = *at;
    s.placed.erase(at);
    // Any other result is answered once and not kept, so a restart does not repeat it.
    if (result == 0) {
        // Written before it is answered: a paid order survives a crash of the game.
        s.kept.push_back({order.cpOrderID, order.goodsId});
        WriteStore();
    }
    Queue(21, PayAnswer(result, order.goodsId, order.cpOrderID));
    return true;
}

void PublisherBridge::Answer(int type, const std::string& content) {
    std::lock_guard lock(Bridge().mutex);
    Queue(type, content);
}

void PublisherBridge::AnswerRaw(const std::string& json) {
    std::lock_guard lock(Bridge().mutex);
    Bridge().due.push_back({Time::frameCount(), json});
}

std::vector<std::string> PublisherBridge::TakeAnswers() {
    auto& s = Bridge();
    std::lock_guard lock(s.mutex);
    const int frame = Time::frameCount();
    std::vector<std::string> out;
    // An answer queued in frame 7 is held back in frame 7 and handed out from frame 8 on; the
    // stable split keeps the queueing order.
    const auto later =
        std::stable_partition(s.due.begin(), s.due.end(), [&](const BridgeDue& d) { return d.frame < frame; });
    for (auto it = s.due.begin(); it != later; ++it) out.push_back(std::move(it->json));
    s.due.erase(s.due.begin(), later);
    return out;
}

void PublisherBridge::SetVideoAnswer(std::string answer) {
    std::lock_guard lock(Bridge().mutex);
    Bridge().videoAnswer = std::move(answer);
}

void PublisherBridge::SetGiftCodes(std::map<std::string, Gift> codes) {
    std::lock_guard lock(Bridge().mutex);
    Bridge().gifts = std::move(codes);
}

void PublisherBridge::LoadGiftCodes(const std::string& settingsFile) {
    std::map<std::string, Gift> codes;
    if (files::Exists(settingsFile)) {
        try {
            const auto j = nlohmann::json::parse(files::ReadAll(settingsFile).value_or(""));
            if (j.contains("giftCodes"))
                for (const auto& [code, gift] : j.at("giftCodes").items())
                    codes[code] = {gift.at("propNumber").get<long long>(), gift.value("propType", "")};
        } catch (const std::exception& e) {
            Debug::LogError("Publisher bridge: the gift codes of " + settingsFile + " cannot be read (" + e.what() +
                            "); none are honoured");
            codes.clear();
        }
    }
    SetGiftCodes(std::move(codes));
}

void PublisherBridge::SetStoreFile(std::string path) {
    auto& s = Bridge();
    std::lock_guard lock(s.mutex);
    s.storeFile = std::move(path);
    // The list in memory is replaced, not merged: orders kept under the previous path are no
    // longer known here after the switch.
    s.kept.clear();
    if (s.storeFile.empty() || !files::Exists(s.storeFile)) return;
    try {
        const auto list = nlohmann::json::parse(files::ReadAll(s.storeFile).value_or(""));
        if (!list.is_array()) throw std::runtime_error("not a list");
        for (const auto& e : list)
            s.kept.push_back({e.at("orderId").get<std::string>(), e.at("goodsId").get<std::string>()});
    } catch (const std::exception& e) {
        Debug::LogError("Publisher bridge: the store file " + s.storeFile + " cannot be read (" + e.what() +
                        "); it is left as it is");
        s.kept.clear();
        // Without a path WriteStore does nothing, so later paid orders are kept in memory only.
        s.storeFile.clear();  // never overwrite what could not be read
        return;
    }
    // Reached only once the whole file was read, so a damaged entry halfway does not leave some of
    // the orders answered.
    for (const auto& k : s.kept) Queue(21, PayAnswer(0, k.goodsId, k.orderId));
}

const std::string& PublisherBridge::StoreFile() { return Bridge().storeFile; }

std::vector<std::pair<std::string, std::string>> PublisherBridge::Unacknowledged() {
    std::lock_guard lock(Bridge().mutex);
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& k : Bridge().kept) out.emplace_back(k.orderId, k.goodsId);
    return out;
}

// The file on disk is not changed: the path is dropped without a write, so naming the same file
// again brings its orders back.
void PublisherBridge::Reset() {
    auto& s = Bridge();
    std::lock_guard lock(s.mutex);
    s.sent.clear();
    s.placed.clear();
    s.kept.clear();
    s.due.clear();
    s.gifts.clear();
    s.redeemed.clear();
    s.videoAnswer = "Success";
    s.storeFile.clear();
}

}  // namespace engine::services
