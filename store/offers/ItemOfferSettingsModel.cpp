/*
 * Turns the offers' JSON into objects and back, and picks the offers that can be shown at the
 * moment. Each condition is read by itself; one that cannot be read becomes an
 * UnreadItemOfferCondition holding its JSON, which fails its check and is written back unchanged.
 * OffersToShow finds each offer's item in the current game state, then lets CheckConditions
 * decide, so the result changes with the state and is worked out anew on each call.
 */
#include "store/offers/ItemOfferSettingsModel.h"

#include "core/state/CurrentGameState.h"
#include "platform/base/Log.h"
#include "player/ItemModel.h"

namespace {
using OfferConditionList = std::vector<std::shared_ptr<ItemOfferCondition>>;

// One condition read alone, so that a class the game does not know spoils only itself.
std::shared_ptr<ItemOfferCondition> ReadOfferCondition(const nlohmann::ordered_json& data) {
    try {
        auto read = engine::serial::FromValue<OfferConditionList>(nlohmann::ordered_json::array({data}));
        if (read.size() == 1 && read[0]) return read[0];
        return std::make_shared<UnreadItemOfferCondition>(data, "no condition");
    } catch (const engine::serial::SerialError& e) {
        // The class name is taken only from an object with a text $type, so that an entry of
        // another shape, such as 5, is still reported, as class (none).
        const auto type = data.is_object() && data.contains("$type") && data["$type"].is_string()
                              ? data["$type"].get<std::string>()
                              : std::string("(none)");
        return std::make_shared<UnreadItemOfferCondition>(data, "class " + type + " unread: " + e.what());
    }
}

nlohmann::ordered_json WriteOfferCondition(const std::shared_ptr<ItemOfferCondition>& c) {
    if (auto* unread = dynamic_cast<const UnreadItemOfferCondition*>(c.get())) return unread->Data();
    return engine::serial::ToValue(OfferConditionList{c})[0];
}
}  // namespace

bool ItemOfferSettingsModel::ItemOffer::CheckConditions(const std::string& owner) const {
    if (Conditions.empty()) return false;
    for (std::size_t i = 0; i < Conditions.size(); ++i) {
        const auto& c = Conditions[i];
        // Fault comes before Check so that bad data is logged, while a sound condition that does
        // not hold fails silently. With a false condition at 0 and a faulty one at 1, the loop
        // stops at 0 and nothing is logged.
        const std::string fault = c ? c->Fault() : "no condition";
        if (!fault.empty()) {
            engine::Debug::LogError(owner + " (" + ItemPath + "), condition " + std::to_string(i) + ": " + fault +
                                    "; it fails");
            return false;
        }
        if (!c->Check()) return false;
    }
    return true;
}

std::vector<std::pair<std::shared_ptr<ItemOfferSettingsModel::ItemOffer>, std::shared_ptr<ItemModel>>>
ItemOfferSettingsModel::OffersToShow() const {
    std::vector<std::pair<std::shared_ptr<ItemOffer>, std::shared_ptr<ItemModel>>> out;
    auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    for (std::size_t i = 0; i < ItemOffers.size(); ++i) {
        const auto& offer = ItemOffers[i];
        if (!offer) continue;
        // Without a game state no item is found, so each offer present is logged and skipped.
        auto item = state && !offer->ItemPath.empty() ? state->GetModel<ItemModel>(offer->ItemPath) : nullptr;
        if (!item) {
            engine::Debug::LogError(Path + ".ItemOffers[" + std::to_string(i) + "] names no item (\"" +
                                    offer->ItemPath + "\"); skipped");
            continue;
        }
        if (!item->CanBeUsed() || item->GetLinkedTimer(item->BuyLimitTimerName())) continue;
        if (offer->CheckConditions(Path + ".ItemOffers[" + std::to_string(i) + "]"))
            out.emplace_back(offer, std::move(item));
    }
    return out;
}

QM_SERIALIZABLE(ItemOfferSettingsModel::ItemOffer, "ItemOfferSettingsModel+ItemOffer, Quillmere");
QM_SERIALIZABLE(ItemOfferSettingsModel, "ItemOfferSettingsModel, Quillmere");

void ItemOfferSettingsModel::ItemOffer::Describe(engine::Schema<ItemOffer>& s) {
    s.Custom(
        [](const ItemOffer& o) {
            nlohmann::ordered_json j{{"ItemPath", o.ItemPath}, {"Conditions", nlohmann::ordered_json::array()}};
            for (const auto& c : o.Conditions)
                if (c) j["Conditions"].push_back(WriteOfferCondition(c));
            return j;
        },
        [](ItemOffer& o, const nlohmann::ordered_json& j) {
            // Both fields are emptied first, so that nothing of an earlier reading survives; data
            // that is no object leaves an offer that OffersToShow skips for its empty path.
            o.ItemPath.clear();
            o.Conditions.clear();
            if (!j.is_object()) return;
            if (auto it = j.find("ItemPath"); it != j.end() && it->is_string()) o.ItemPath = it->get<std::string>();
            if (auto it = j.find("Conditions"); it != j.end() && it->is_array())
                for (const auto& c : *it) o.Conditions.push_back(ReadOfferCondition(c));
        });
}

void ItemOfferSettingsModel::Describe(engine::Schema<ItemOfferSettingsModel>& s) {
    s.Base<DataNode>().Field("ItemOffers", &ItemOfferSettingsModel::ItemOffers);
}
