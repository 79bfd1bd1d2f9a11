#pragma once
// Redeems promo codes. A code is one text blob of the blob store's shared container "promocodes", named
// code + ".txt": its text lists the rewards ("path;count" lines), its metadata "count" (activations left in
// total) and "p_count" (activations one player may make). The player's save remembers how often it
// redeemed each code (generic data "PromoCodeHistory").
//
// One redemption: read the code (text, counts and ETag of one version); refuse it when the player's
// history reaches "p_count" (nothing is written then); otherwise note the redemption as pending in the save,
// count down with a write conditional on that ETag (the last activation marks the code spent and deletes
// it), and only when that write held hand the rewards over. A write that finds the code changed (412) reads
// it again, up to three times. A redemption a kill interrupted is settled at the next start from what the
// code's metadata says (`FinishPending`): granted once when its count-down landed, dropped when not.
//
// Every answer comes later, never inside the call.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/serial/OrderedMap.h"
#include "platform/serial/Schema.h"
#include "player/GameController.h"

class PromoCodeProcessor {
public:
    using PromoCodeData = ::PromoCodeData;
    using PromoCodeItem = ::PromoCodeData::Item;

    // A redemption whose count-down may have been sent: settled at the next start.
    struct PendingRedemption {
        std::string Code;
        std::string Text;       // the code's text as read
        std::string Marker;     // this redemption's id, written into the code's metadata "r"
        std::int32_t Left = 0;  // "count" after this redemption; below 1 for the last one
        bool Counted = false;   // the history grows when granted
        bool Delete = false;    // granted; only the spent code's deletion is left
        static void Describe(engine::Schema<PendingRedemption>& s);
    };
    struct PromoCodeHistory {
        // code (as entered) -> times this player redeemed it
        engine::OrderedMap<std::string, std::int32_t> ActivationHistory;
        std::shared_ptr<PendingRedemption> Pending;
        static void Describe(engine::Schema<PromoCodeHistory>& s);
    };

    static inline const std::string HistoryDataName = "PromoCodeHistory";
    // Conditional writes tried for one redemption: the first and three after a conflict.
    static constexpr int kWriteAttempts = 4;
    // Redemption markers the code's metadata "r" keeps, newest last.
    static constexpr std::size_t kKeptMarkers = 8;

    // (code, the rewards; null when the code is missing, unreadable or refused)
    using Answer = std::function<void(const std::string& code, std::shared_ptr<const PromoCodeData> data)>;

    // Takes the history from the current game state's generic data, made empty when there is none.
    PromoCodeProcessor();

    void ProcessPromoCode(const std::string& codeName, Answer onComplete);
    // Creates or replaces a code (text, "count" and "p_count" in one Put, with the developer token); true
    // once the store holds it.
    void Send(const std::string& codeName, const PromoCodeData& data, std::function<void(bool)> onComplete);

    // Settles a redemption a kill interrupted; its rewards go to `grant` (the received-items window by
    // default). Nothing to do: no request.
    void FinishPending(Answer grant = nullptr);
    // The same for the current game state after a login; a save without a history is left as it is.
    static void FinishPendingAtStart();

    // Null outside a game state.
    std::shared_ptr<PromoCodeHistory> history;

private:
    struct Redemption;
    static void Fetch(std::shared_ptr<Redemption> r);
    static void OnCodeLoaded(std::shared_ptr<Redemption> r, const std::string& etag,
                             const std::map<std::string, std::string>& metadata, const std::string& text);
    static void Finish(const std::shared_ptr<Redemption>& r, std::shared_ptr<const PromoCodeData> data);
};
