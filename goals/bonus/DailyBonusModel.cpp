/*
 * Deals rewards to calendar days from a list of description indices. GetDaysList obtains the list
 * through MakeOrderData, appends a shuffled batch when the page reaches past its end, and returns
 * numbered copies of the descriptions. Entries already in the list are never moved or replaced
 * here, which is what keeps a shown day's reward fixed.
 */
#include "goals/bonus/DailyBonusModel.h"

#include "core/state/CurrentGameState.h"
#include "core/text/Randomizer.h"
#include "platform/base/Log.h"

std::shared_ptr<DailyBonusModel::BonusDescription> DailyBonusModel::BonusDescription::CreateBonusDescription() {
    auto d = std::make_shared<BonusDescription>();
    d->Item = std::make_shared<InventoryModel::Item>();
    return d;
}

std::shared_ptr<DailyBonusModel::BonusDescription> DailyBonusModel::BonusDescription::Clone() const {
    auto d = std::make_shared<BonusDescription>();
    d->Day = Day;
    // Only the pointer is copied, so a change to the item through a clone would also change the
    // settings' description.
    d->Item = Item;
    return d;
}

std::shared_ptr<DailyBonusModel> DailyBonusModel::Get() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    return state ? state->GetModel<DailyBonusModel>(Path) : nullptr;
}

ModelLinks DailyBonusModel::GetLinks() {
    ModelLinks links;
    // Null descriptions and those without an item contribute no link.
    for (const auto& d : Descriptions)
        if (d && d->Item) links.push_back(d->Item);
    return links;
}

void DailyBonusModel::OnClonedModelCreated() {
    DataNode::OnClonedModelCreated();
    MakeOrderData();
}

bool DailyBonusModel::IsUsable() const {
    if (!Descriptions.empty()) return true;
    engine::Debug::LogError("DailyBonus: " + Path + " has no descriptions; the calendar is not shown");
    return false;
}

void DailyBonusModel::MakeOrderData() {
    // The starting order is unshuffled: with 3 descriptions it is 0, 1, 2, so days 1 to 3 follow
    // the settings' own sequence.
    const auto first = [n = Descriptions.size()] {
        std::vector<int> order;
        for (std::size_t i = 0; i < n; ++i) order.push_back(static_cast<int>(i));
        return std::make_shared<std::vector<int>>(std::move(order));
    };
    if (auto attached = GetSafeDynamicModelData<std::vector<int>>(OrderDataPath, first)) {
        orderData = std::move(attached);
        return;
    }
    // No attachment storage (a node outside a game state): the order lives as long as the node.
    if (!orderData) orderData = first();
}

const std::vector<int>& DailyBonusModel::OrderData() {
    MakeOrderData();
    return *orderData;
}

std::vector<std::shared_ptr<DailyBonusModel::BonusDescription>> DailyBonusModel::GetDaysList(int page, int size) {
    const int n = static_cast<int>(Descriptions.size());
    // Zero descriptions must stop here, since n is the divisor of the remainder below.
    if (n == 0 || page < 0 || size <= 0) {
        engine::Debug::LogError("DailyBonus: no days for page " + std::to_string(page) + " of " + std::to_string(size) +
                                " with " + std::to_string(n) + " descriptions");
        return {};
    }
    MakeOrderData();
    auto& order = *orderData;
    const int start = page * size, end = start + size;
    // With 5 descriptions and pages of 7, page 0 finds 5 entries and needs 7: the batch is 5 % 5 =
    // 0 and 6 % 5 = 1, shuffled. Counting on from the list's length takes the descriptions in
    // turn, and pages that were skipped are filled in the same batch.
    if (static_cast<int>(order.size()) < end) {
        std::vector<int> batch;
        for (int i = static_cast<int>(order.size()); i < end; ++i) batch.push_back(i % n);
        for (const int k : Randomizer::CreateRandomOrder(0, static_cast<int>(batch.size())))
            order.push_back(batch[static_cast<std::size_t>(k)]);
    }
    std::vector<std::shared_ptr<BonusDescription>> days;
    for (int k = start; k < end; ++k) {
        const int index = order[static_cast<std::size_t>(k)];
        std::shared_ptr<BonusDescription> day;
        // The order is kept apart from the descriptions, so an index may name none of them. Such a
        // day still takes its place, which keeps the page at full size.
        if (index >= 0 && index < n && Descriptions[static_cast<std::size_t>(index)]) {
            day = Descriptions[static_cast<std::size_t>(index)]->Clone();
        } else {
            engine::Debug::LogError("DailyBonus: day " + std::to_string(k + 1) + " names description " +
                                    std::to_string(index) + " of " + std::to_string(n) + "; the day stays empty");
            day = std::make_shared<BonusDescription>();
        }
        // Numbers follow the position in the order, not the description: page 1 of size 7 starts
        // at k = 7, which is day 8.
        day->Day = k + 1;
        days.push_back(std::move(day));
    }
    return days;
}

QM_SERIALIZABLE(DailyBonusModel, "DailyBonusModel, Quillmere");
QM_SERIALIZABLE(DailyBonusModel::BonusDescription, "DailyBonusModel+BonusDescription, Quillmere");

void DailyBonusModel::BonusDescription::Describe(engine::Schema<BonusDescription>& s) {
    s.Field("Day", &BonusDescription::Day).Field("Item", &BonusDescription::Item);
}

void DailyBonusModel::Describe(engine::Schema<DailyBonusModel>& s) {
    s.Base<DataNode>().Field("Descriptions", &DailyBonusModel::Descriptions);
}
