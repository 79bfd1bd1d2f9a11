/*
 * Redeems promo codes kept in online storage, counting a code down before its rewards are handed
 * out so that an interrupted redemption can be settled later. ProcessPromoCode checks the name and
 * the history, Fetch reads the code, and OnCodeLoaded records a pending redemption, saves it and
 * then sends the reduced count with a random marker. The marker is the proof: FinishPending reads
 * the code again and grants when it finds the marker there. Callbacks hold the shared history and
 * the pending record rather than the processor, so short-lived processors on the stack can start
 * this work.
 */
#include "online/PromoCodeProcessor.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <stdexcept>

#include "core/save/PlayersManager.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "online/storage/AzureManager.h"
#include "platform/base/Log.h"
#include "platform/tween/TweenEngine.h"

namespace {

using PromoMetadata = std::map<std::string, std::string>;

// A count of the code's metadata; throws with the reason.
std::int32_t PromoMetadataCount(const PromoMetadata& metadata, const std::string& key) {
    // The whole text must be a number that fits 32 bits: "12" gives 12, while "", "12a" and an
    // overflowing value throw. OnCodeLoaded catches this and refuses the code.
    const auto it = metadata.find(key);
    if (it == metadata.end()) throw std::runtime_error("the metadata has no \"" + key + "\"");
    std::int32_t v = 0;
    const std::string& text = it->second;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw std::runtime_error("the metadata \"" + key + "\" is not a decimal number");
    return v;
}

// Sixteen lowercase hex digits, lowest four bits first, so a value of 0x1f gives "f1" and fourteen
// zeros. A marker must never contain '-', which separates markers in the metadata.
std::string NewPromoMarker() {
    static std::mt19937_64 engine{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::uint64_t v = engine();
    std::string out(16, '0');
    for (auto& c : out) {
        c = hex[v & 15];
        v >>= 4;
    }
    return out;
}

// Splits the "r" entry at '-', oldest marker first; no entry gives an empty list. Empty pieces are
// dropped: "ab--cd" gives "ab" and "cd".
std::vector<std::string> PromoMarkers(const PromoMetadata& metadata) {
    std::vector<std::string> out;
    const auto it = metadata.find("r");
    if (it == metadata.end()) return out;
    std::size_t start = 0;
    while (start < it->second.size()) {
        // After the last separator find returns npos, which min turns into the text's end, so
        // start then passes the end and the loop stops.
        const std::size_t end = std::min(it->second.find('-', start), it->second.size());
        if (end > start) out.push_back(it->second.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The pending redemption reaches the file before its count-down is sent.
void SavePromoRedemption() {
    auto* players = InstancesManager::Container() ? InstancesManager::PlayersManager() : nullptr;
    if (!players || !players->Save(false))
        engine::Debug::LogError("PromoCode: the pending redemption could not be saved before its count-down");
}

// Lets the refusals in ProcessPromoCode and Send answer through the same delayed path as other
// work, not from inside the caller's own call.
void PromoLater(std::function<void()> action) {
    engine::TweenEngine::delayedCall([action = std::move(action)] { action(); }, 1);
}

}  // namespace

// Holds what FinishPending needs after a restart: Marker proves the count-down landed, Text
// rebuilds the rewards, Left and Counted tell how to close the record, and Delete says that just
// the deletion remains.
void PromoCodeProcessor::PendingRedemption::Describe(engine::Schema<PendingRedemption>& s) {
    s.Field("Code", &PendingRedemption::Code)
        .Field("Text", &PendingRedemption::Text)
        .Field("Marker", &PendingRedemption::Marker)
        .Field("Left", &PendingRedemption::Left)
        .Field("Counted", &PendingRedemption::Counted)
        .Field("Delete", &PendingRedemption::Delete);
}

void PromoCodeProcessor::PromoCodeHistory::Describe(engine::Schema<PromoCodeHistory>& s) {
    s.Field("ActivationHistory", &PromoCodeHistory::ActivationHistory).Field("Pending", &PromoCodeHistory::Pending);
}

QM_SERIALIZABLE(PromoCodeProcessor::PendingRedemption, "PromoCodeProcessor+PendingRedemption, Quillmere");
QM_SERIALIZABLE(PromoCodeProcessor::PromoCodeHistory, "PromoCodeProcessor+PromoCodeHistory, Quillmere");

// The state of one redemption, shared by its chain of callbacks. It keeps its own reference to the
// history, so the processor that started it may be gone when an answer arrives.
struct PromoCodeProcessor::Redemption {
    std::string code;
    Answer done;
    std::shared_ptr<PromoCodeHistory> history;
    int attempts = 0;
};

// Without a game state or its storage, history stays null and ProcessPromoCode refuses every code.
PromoCodeProcessor::PromoCodeProcessor() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    if (const auto storage = state ? state->GenericDataStorage() : nullptr)
        history = storage->GetSafeData<PromoCodeHistory>(HistoryDataName,
                                                         [] { return std::make_shared<PromoCodeHistory>(); });
}

// Null data tells the caller that nothing was redeemed.
void PromoCodeProcessor::Finish(const std::shared_ptr<Redemption>& r, std::shared_ptr<const PromoCodeData> data) {
    if (r->done) r->done(r->code, std::move(data));
}

void PromoCodeProcessor::ProcessPromoCode(const std::string& codeName, Answer onComplete) {
    auto r = std::make_shared<Redemption>(Redemption{codeName, std::move(onComplete), history});
    // The name goes into a storage request: only a plain code is let through, and never logged.
    if (!GameController::IsValidPromoCodeName(codeName)) {
        engine::Debug::LogError("A promo code of unexpected form was refused before any request");
        return PromoLater([r] { Finish(r, nullptr); });
    }
    if (!history) {
        engine::Debug::LogError("PromoCode: there is no game state to remember the code in; it is not redeemed");
        return PromoLater([r] { Finish(r, nullptr); });
    }
    // A redemption left from before is settled first, so one pending record is ever kept. A spent code
    // waiting for its deletion holds nothing up: it refuses everyone meanwhile.
    if (history->Pending) {
        PromoCodeProcessor settle;
        // Replaces the history the constructor looked up, so the settling works on the very record
        // tested below.
        settle.history = history;
        settle.FinishPending();
        // The record may still be there because the storage has not answered yet. Starting now
        // would overwrite it and lose the marker that proves the earlier redemption.
        if (history->Pending && !history->Pending->Delete) {
            engine::Debug::LogWarning("PromoCode: an earlier redemption is still being settled; try again later");
            return PromoLater([r] { Finish(r, nullptr); });
        }
    }
    PromoLater([r] { Fetch(r); });
}

// Runs again after a write conflict, so that the next attempt works from a fresh etag and fresh
// counts.
void PromoCodeProcessor::Fetch(std::shared_ptr<Redemption> r) {
    auto* storage = AzureManager::Instance();
    if (!storage) return Finish(r, nullptr);
    storage->GetPromoCode(r->code, [r](int, std::optional<AzureManager::PromoCodeBlob> blob) {
        if (!blob) return Finish(r, nullptr);
        OnCodeLoaded(r, blob->etag, blob->metadata, blob->text);
    });
}

void PromoCodeProcessor::OnCodeLoaded(std::shared_ptr<Redemption> r, const std::string& etag,
                                      const std::map<std::string, std::string>& metadata, const std::string& text) {
    if (text.empty()) return Finish(r, nullptr);
    // The last activation was taken by someone whose deletion is still to come.
    if (metadata.count("spent")) return Finish(r, nullptr);
    auto data = std::make_shared<PromoCodeData>();
    try {
        *data = PromoCodeData::Deserialize(text);
        // The counts in the metadata replace those in the text, because redemptions rewrite the
        // metadata and leave the text alone.
        data->Count = PromoMetadataCount(metadata, "count");
        data->PersonalCount = PromoMetadataCount(metadata, "p_count");
    } catch (const std::exception& e) {
        engine::Debug::LogError("Failed to deserialize promo code " + r->code + ":" + e.what());
        return Finish(r, nullptr);
    }
    // Find gives null for a code with no entry in the history. With a PersonalCount of 2, a
    // recorded 1 passes and a recorded 2 is refused.
    const std::int32_t* used = r->history->ActivationHistory.Find(r->code);
    if (used && *used >= data->PersonalCount) {
        engine::Debug::Log("PromoCode " + r->code + ": this player has redeemed it as often as it may");
        return Finish(r, nullptr);
    }
    auto pending = std::make_shared<PendingRedemption>();
    pending->Code = r->code;
    pending->Text = text;
    pending->Marker = NewPromoMarker();
    // A count of 3 leaves 2 and is counted in the history; a count of 1 leaves 0, is not counted,
    // and marks the code as spent below.
    pending->Left = data->Count - 1;
    // The last activation leaves the history as it was: the code is gone for everyone.
    pending->Counted = pending->Left >= 1;
    // Starts from a copy so that metadata keys not handled here are sent back unchanged.
    PromoMetadata written = metadata;
    written["count"] = std::to_string(std::max(pending->Left, 0));
    written["p_count"] = std::to_string(data->PersonalCount);
    auto markers = PromoMarkers(metadata);
    markers.push_back(pending->Marker);
    // Drops the oldest markers first. With a limit of 2, "a-b" plus c becomes "b-c". A pending
    // redemption can be recognised for as long as its marker stays in this list.
    if (markers.size() > kKeptMarkers) markers.erase(markers.begin(), markers.end() - kKeptMarkers);
    std::string joined;
    for (const auto& m : markers) joined += (joined.empty() ? "" : "-") + m;
    written["r"] = joined;
    // A spent code is deleted only by the redemption that spent it, once its rewards are granted.
    if (pending->Left < 1) written["spent"] = pending->Marker;
    // Must be set and saved before the request: if the game stops before the answer, this record
    // is what FinishPendingAtStart finds.
    r->history->Pending = pending;
    SavePromoRedemption();

    auto* storage = AzureManager::Instance();
    if (!storage) {
        r->history->Pending = nullptr;
        return Finish(r, nullptr);
    }
    // The etag ties the write to the version just read; a code changed in between answers 412 and
    // is handled below.
    storage->UpdatePromoCode(r->code, written, etag, [r, pending, data](int status) {
        auto& h = *r->history;
        if (status == 200) {
            if (pending->Counted) ++h.ActivationHistory[r->code];
            if (pending->Left < 1) {
                // Set before FinishPending so that it goes straight to the deletion. Otherwise it
                // would find the marker and grant a second time, beside the answer given below.
                pending->Delete = true;
                PromoCodeProcessor settle;
                settle.history = r->history;
                settle.FinishPending();
            } else if (h.Pending == pending) {
                h.Pending = nullptr;
            }
            return Finish(r, data);
        }
        if (status == 0) {
            // The write may have landed: what the code says settles it, now or at the next start.
            engine::Debug::LogWarning("PromoCode " + r->code +
                                      ": the count-down was not answered; it is settled later");
            PromoCodeProcessor settle;
            settle.history = r->history;
            settle.FinishPending(
                [r](const std::string&, std::shared_ptr<const PromoCodeData> d) { Finish(r, std::move(d)); });
            return;
        }
        // A refused write left no marker, so the record is dropped; a retry creates its own with a
        // new marker.
        if (h.Pending == pending) h.Pending = nullptr;
        // Attempts rise on 412 and 404 alone. With a kWriteAttempts of 3, the first and second
        // conflicts read the code again and the third gives up.
        if ((status == 412 || status == 404) && ++r->attempts < kWriteAttempts) {
            engine::Debug::Log("PromoCode " + r->code + ": the code changed meanwhile; it is read again");
            return Fetch(r);
        }
        engine::Debug::LogError("PromoCode " + r->code + ": the count-down failed (" + std::to_string(status) +
                                "); nothing is granted");
        Finish(r, nullptr);
    });
}

// Settles the pending record, if there is one, by deleting a spent code or by looking for the
// marker. Without a grant callback, rewards go to GameController::ProcessPromoCode.
void PromoCodeProcessor::FinishPending(Answer grant) {
    const auto pending = history ? history->Pending : nullptr;
    if (!pending) return;
    auto* storage = AzureManager::Instance();
    if (!storage) return;
    if (!grant)
        grant = [](const std::string& code, std::shared_ptr<const PromoCodeData> data) {
            if (data) GameController::ProcessPromoCode(code, data);
        };
    auto h = history;
    if (pending->Delete) {
        storage->DeletePromoCode(pending->Code, "", [h, pending](int status) {
            // A 404 counts as done, since the code is already gone. Other failures keep the
            // record, with Delete still set, for another try.
            if (status != 202 && status != 404) {
                engine::Debug::LogError("PromoCode " + pending->Code + ": the spent code could not be deleted (" +
                                        std::to_string(status) + "); it is tried again at the next start");
                return;
            }
            // A new redemption may have replaced the record while the deletion was under way; the
            // comparison keeps that newer one.
            if (h->Pending == pending) h->Pending = nullptr;
        });
        return;
    }
    storage->GetPromoCode(pending->Code, [h, pending, grant](int status,
                                                             std::optional<AzureManager::PromoCodeBlob> blob) {
        // Another settling closed or replaced this record while the read was under way, so
        // granting here could give the rewards twice.
        if (h->Pending != pending) return grant(pending->Code, nullptr);
        // A failed read proves nothing either way, so the record stays. A 404 goes on with no
        // markers: had this redemption spent the code, the code would be deleted only after Delete
        // was set.
        if (!blob && status != 404) {
            engine::Debug::LogWarning("PromoCode " + pending->Code +
                                      ": the code cannot be read to settle its redemption; it is tried again later");
            return grant(pending->Code, nullptr);
        }
        const auto markers = blob ? PromoMarkers(blob->metadata) : std::vector<std::string>{};
        const bool landed = std::find(markers.begin(), markers.end(), pending->Marker) != markers.end();
        if (!landed) {
            // Untouched, or taken by others: this redemption spent nothing.
            engine::Debug::Log("PromoCode " + pending->Code + ": the interrupted redemption spent nothing");
            h->Pending = nullptr;
            grant(pending->Code, nullptr);
            return;
        }
        engine::Debug::Log("PromoCode " + pending->Code + ": the interrupted redemption is granted");
        std::shared_ptr<PromoCodeData> data;
        try {
            data = std::make_shared<PromoCodeData>(PromoCodeData::Deserialize(pending->Text));
        } catch (const std::exception& e) {
            engine::Debug::LogError("Failed to deserialize promo code " + pending->Code + ":" + e.what());
        }
        if (pending->Counted) ++h->ActivationHistory[pending->Code];
        if (pending->Left < 1) {
            pending->Delete = true;
            PromoCodeProcessor settle;
            settle.history = h;
            settle.FinishPending();
        } else {
            h->Pending = nullptr;
        }
        // Comes after the record is closed or marked for deletion, so a new redemption started
        // from the callback is not held up by this one.
        grant(pending->Code, data);
    });
}

// Picks up a redemption left by an earlier run. It passes no callback, so a landed one is granted
// through GameController.
void PromoCodeProcessor::FinishPendingAtStart() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto storage = state ? state->GenericDataStorage() : nullptr;
    const auto h = storage ? storage->GetData<PromoCodeHistory>(HistoryDataName) : nullptr;
    if (!h || !h->Pending) return;
    PromoCodeProcessor settle;
    settle.history = h;
    settle.FinishPending();
}

// Stores a code with its counts as metadata under the keys that OnCodeLoaded reads. There is no
// "r" entry yet, which PromoMarkers reads as no redemptions.
void PromoCodeProcessor::Send(const std::string& codeName, const PromoCodeData& data,
                              std::function<void(bool)> onComplete) {
    auto* storage = AzureManager::Instance();
    if (!storage || !GameController::IsValidPromoCodeName(codeName)) {
        engine::Debug::LogError("PromoCode: the code cannot be sent (no storage, or a name that is not a plain code)");
        if (onComplete) PromoLater([onComplete] { onComplete(false); });
        return;
    }
    storage->SendPromoCode(codeName, data.Serialize(),
                           {{"count", std::to_string(data.Count)}, {"p_count", std::to_string(data.PersonalCount)}},
                           std::move(onComplete));
}
