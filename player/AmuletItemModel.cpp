/*
 * Decides whether an amulet may be used, activates and spends it, and lets each kind write its
 * effect into the player's modifiers. CanBeUsed and the conflict search ask those modifiers which
 * amulets are active, and Use relies on that answer before it calls the player controller.
 * Conflicts are found through links that Deserialized builds from the IncompatibleWith paths and
 * InitClone copies. The derived kinds differ in their own fields and in UseAmulet, which adds to,
 * sets or replaces values in the modifiers it is given.
 */
#include "AmuletItemModel.h"

#include <cmath>

#include "InventoryModel.h"
#include "PlayerController.h"
#include "PlayerInfoModifiers.h"
#include "player/drops/DropController.h"

namespace {
// Null while there is no player controller; the checks below then treat no amulet as active.
PlayerInfoModifiers* ActiveModifiers() {
    return PlayerController::IsExists() ? PlayerController::Instance()->Modifiers().get() : nullptr;
}
}  // namespace

bool AmuletItemModel::CanBeUsed() {
    const auto* mods = ActiveModifiers();
    if (mods && mods->Contains(this)) return false;
    if (!FindConflictingAmulets().empty()) return false;
    return Usable;
}

// Leaves out only the conflict check, so true here together with false from CanBeUsed means that
// an active incompatible amulet is in the way.
bool AmuletItemModel::CanBeUsedIfNoOtherAmulets() {
    const auto* mods = ActiveModifiers();
    return Usable && !(mods && mods->Contains(this));
}

std::vector<std::shared_ptr<AmuletItemModel>> AmuletItemModel::FindConflictingAmulets() {
    std::vector<std::shared_ptr<AmuletItemModel>> out;
    const auto* mods = ActiveModifiers();
    if (!mods) return out;
    // Links that are null or have no model are skipped, so a path that leads to no amulet never
    // blocks use.
    for (const auto& link : IncompatibleWithModels)
        if (link && link->Model() && mods->Contains(link->Model().get())) out.push_back(link->Model());
    return out;
}

bool AmuletItemModel::Use() {
    if (!CanBeUsed()) return false;
    auto* controller = PlayerController::Instance();
    // The controller and the inventory are given a shared pointer, so this model must already be
    // owned by one.
    auto self = std::static_pointer_cast<AmuletItemModel>(shared_from_this());
    // Activation comes before the drop and the inventory, so a refusal by the controller costs the
    // player nothing.
    if (!controller->UseAmulet(self)) return false;
    // Its drop flies to the amulet's new pad and reveals it.
    if (auto* drops = DropController::Instance(); drops->Initialized())
        drops->AddAndShowDrop(GetFullPath(), 1, ResourceAnalytics::ItemType::UseItem, "");
    if (const auto inventory = controller->Inventory())
        inventory->RemoveInventoryItem(self, 1, ResourceAnalytics::ItemSpentType::Use);
    return true;
}

ModelLinks AmuletItemModel::GetLinks() {
    ModelLinks links;
    for (const auto& l : IncompatibleWithModels)
        if (l) links.push_back(l);
    return links;
}

void AmuletItemModel::InitClone(DataNode& clone) {
    ItemModel::InitClone(clone);
    auto* c = dynamic_cast<AmuletItemModel*>(&clone);
    if (!c) return;
    // Cleared first so that links already in the clone do not stay beside the new ones; each link
    // is then cloned, so the two amulets do not share link objects.
    c->IncompatibleWithModels.clear();
    for (const auto& l : IncompatibleWithModels)
        c->IncompatibleWithModels.push_back(std::static_pointer_cast<SimpleModelLink<AmuletItemModel>>(l->Clone()));
}

// The links are appended in path order, which gives FindConflictingAmulets its order. Any loaded
// sprite collection name is overwritten, and both steps come before the base call so that it sees
// the finished values.
void AmuletItemModel::Deserialized() {
    SpriteCollectionName = "GUI_Items_Amulets";
    for (const auto& path : IncompatibleWith)
        IncompatibleWithModels.push_back(SimpleModelLinkCache::Create<AmuletItemModel>(path));
    ItemModel::Deserialized();
}

// Effects of the reward, price and time kinds add up: two amulets with 0.25 and 0.5 for the same
// action raise its modifier by 0.75 in total.
void CoefficientAmuletModel::UseAmulet(PlayerInfoModifiers& m) {
    switch (Action) {
        case ChangeType::None:
            break;
        case ChangeType::HOCoinsReward:
            m.HOCoinsReward += Coefficient;
            break;
        case ChangeType::HOXPReward:
            m.HOXPReward += Coefficient;
            break;
        case ChangeType::EnergyPrice:
            m.EnergyPrice += Coefficient;
            break;
        case ChangeType::EnergyRecoverTime:
            m.EnergyRecoverTime += Coefficient;
            break;
        case ChangeType::QuestCoinsReward:
            m.QuestCoinsReward += Coefficient;
            break;
        case ChangeType::QuestXPReward:
            m.QuestXPReward += Coefficient;
            break;
        case ChangeType::MonsterCoinsReward:
            m.MonsterCoinsReward += Coefficient;
            break;
        case ChangeType::MonsterXPReward:
            m.MonsterXPReward += Coefficient;
            break;
        // Assigned, not added, so among several such amulets the last one applied decides. A
        // Coefficient of 2.5 gives 2 and 3.5 gives 4.
        case ChangeType::ReduceAmountOfItemsForMonsters:
            // Nearest integer, halves to even (the default rounding mode).
            m.MonsterMaxItemsAmount = static_cast<int>(std::nearbyint(Coefficient));
            break;
    }
}

void FlagAmuletModel::UseAmulet(PlayerInfoModifiers& m) {
    switch (Action) {
        case ChangeType::None:
            break;
        // The difference and silhouette modes exclude each other: each switches the other off, so
        // the last one applied wins. The remaining cases only switch their own flag on, and
        // applying one twice changes nothing more.
        case ChangeType::AllHOIsInDifferenceMode:
            m.AllHOIsInDifferenceMode = true;
            m.AllHOIsInSilhuettesMode = false;
            break;
        case ChangeType::AllHOIsInSilhuettesMode:
            m.AllHOIsInSilhuettesMode = true;
            m.AllHOIsInDifferenceMode = false;
            break;
        case ChangeType::OracleMode:
            m.OracleMode = true;
            break;
        case ChangeType::HOInvisibleItemsHidingMode:
            m.HOInvisibleItemsHidingMode = true;
            break;
        case ChangeType::GuarantiedHORewardFromQuestMode:
            m.GuarantiedHORewardFromQuestMode = true;
            break;
        case ChangeType::MonsterKill:
            m.MonsterKill = true;
            break;
        case ChangeType::AllHOWithoutAnomalies:
            m.AllHOWithoutAnomalies = true;
            break;
        case ChangeType::EndlessTime:
            m.EndlessTime = true;
            break;
        case ChangeType::AllHOWithoutTextAnomalies:
            m.AllHOWithoutTextAnomalies = true;
            break;
    }
}

// A shop part without an entry counts as a factor of 1: a Coefficient of -0.2 first stores 0.8,
// and a second amulet with -0.1 brings it to 0.7. The coefficients are added, not multiplied.
void ShopPriceAmuletModel::UseAmulet(PlayerInfoModifiers& m) {
    if (auto* f = m.ShopItemsPrices.Find(ShopPart))
        *f += Coefficient;
    else
        m.ShopItemsPrices.insert_or_assign(ShopPart, 1.f + Coefficient);
}

QM_SERIALIZABLE(AmuletItemModel, "AmuletItemModel, Quillmere");
QM_SERIALIZABLE(CoefficientAmuletModel, "CoefficientAmuletModel, Quillmere");
QM_SERIALIZABLE(FlagAmuletModel, "FlagAmuletModel, Quillmere");
QM_SERIALIZABLE(ShopPriceAmuletModel, "ShopPriceAmuletModel, Quillmere");

// Only the paths are described; IncompatibleWithModels is left out because Deserialized derives it
// from them.
void AmuletItemModel::Describe(engine::Schema<AmuletItemModel>& s) {
    s.Base<ItemModel>()
        .Field("LifeTime", &AmuletItemModel::LifeTime)
        .Field("IncompatibleWith", &AmuletItemModel::IncompatibleWith);
}

void CoefficientAmuletModel::Describe(engine::Schema<CoefficientAmuletModel>& s) {
    s.Base<AmuletItemModel>()
        .Field("Coefficient", &CoefficientAmuletModel::Coefficient)
        .Field("Action", &CoefficientAmuletModel::Action);
}

void FlagAmuletModel::Describe(engine::Schema<FlagAmuletModel>& s) {
    s.Base<AmuletItemModel>().Field("Action", &FlagAmuletModel::Action);
}

void ShopPriceAmuletModel::Describe(engine::Schema<ShopPriceAmuletModel>& s) {
    s.Base<AmuletItemModel>()
        .Field("Coefficient", &ShopPriceAmuletModel::Coefficient)
        .Field("ShopPart", &ShopPriceAmuletModel::ShopPart);
}
