/*
 * Checks a card, opens its window and spends it, in that order, so that a failure on the way costs
 * the player nothing. Use either launches at once or waits for the received-items window to close;
 * both ways end in Launch. Launch creates the window with a ScratchCardStarter, whose SetupModels
 * passes the card to the view's Init, and then takes the presence of a game in the view as proof
 * that the card can be played. The skin lookups serve the view and its cells.
 */
#include "ScratchCardItemModel.h"

#include "ScratchCardStarter.h"
#include "ScratchCardView.h"
#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "player/PlayerController.h"
#include "player/economy/StoreHooks.h"
#include "player/windows/BoughtWindowViewController.h"

namespace {
struct SkinSprites {
    const char* background;
    const char* cap;
};
// Indexed by the numeric value of SkinType, so the rows must stay in the order of the enum: Silver
// = 6 reads the seventh row. Emerald and Ruby share their caps with Energy and Items.
constexpr SkinSprites kSkins[] = {
    {"ltr_b_cristal", "ltr_scratch_cristal"}, {"ltr_b_coin", "ltr_scratch_coin"},
    {"ltr_b_energy", "ltr_scratch_energy"},   {"ltr_b_random", "ltr_scratch_random"},
    {"ltr_b_emerald", "ltr_scratch_energy"},  {"ltr_b_ruby", "ltr_scratch_random"},
    {"ltr_b_silver", "ltr_scratch_silver"},
};
// A value outside the table, such as -1 or 7, gives null; the two lookups turn that into an empty
// name and the callers keep their present sprite.
const SkinSprites* Sprites(ScratchCardItemModel::SkinType skin) {
    const auto i = static_cast<int>(skin);
    return i >= 0 && i < static_cast<int>(std::size(kSkins)) ? &kSkins[i] : nullptr;
}
}  // namespace

std::string ScratchCardItemModel::BackgroundSprite(SkinType skin) {
    const auto* s = Sprites(skin);
    return s ? s->background : "";
}

std::string ScratchCardItemModel::CapSprite(SkinType skin) {
    const auto* s = Sprites(skin);
    return s ? s->cap : "";
}

// The text continues a log line that begins with the card's path. The size is checked first, then
// the first bad prize decides the reason.
std::string ScratchCardItemModel::Unplayable() const {
    if (Items.size() < 3) return "has " + std::to_string(Items.size()) + " prizes; a play needs three";
    for (const auto& prize : Items) {
        if (!prize) return "has an empty prize";
        if (!prize->Model) return "prize \"" + prize->ItemName + "\" names no item";
    }
    return {};
}

bool ScratchCardItemModel::Use() {
    if (InstantlyLaunch) {
        if (auto* bought = BoughtWindowViewController::Instance()) {
            // The handler must know its own connection to detach itself, but that exists only once
            // Add has returned. Both therefore share a holder that is filled afterwards.
            auto connection = std::make_shared<engine::Connection>();
            // Waiting does not keep the card alive; if it is gone when the window closes, nothing
            // is launched.
            std::weak_ptr<DataNode> weak = shared_from_this();
            // Launch rather than Use: the closing window may still be the current one when this runs.
            *connection = bought->OnWindowClosed.Add([weak, connection](ViewController* window) {
                if (window) window->OnWindowClosed.Remove(*connection);
                if (auto card = std::dynamic_pointer_cast<ScratchCardItemModel>(weak.lock())) card->Launch();
            });
            // True here means the launch is pending: nothing has been spent yet, and a later
            // failure of Launch is only logged.
            return true;
        }
    }
    return Launch();
}

// Answers true only after the window is shown. Every failure returns before the card is removed
// from the inventory.
bool ScratchCardItemModel::Launch() {
    if (const std::string why = Unplayable(); !why.empty()) {
        engine::Debug::LogError("ScratchCard: " + GetFullPath() + " " + why + "; the card is kept");
        return false;
    }
    auto self = std::static_pointer_cast<ScratchCardItemModel>(shared_from_this());
    auto* wm = InstancesManager::WindowsManager();
    auto ref = wm ? wm->CreateWindow<ScratchCardView>(nullptr, std::make_shared<ScratchCardStarter>(self)) : nullptr;
    auto* view = ref ? ref->View() : nullptr;
    if (!view) {
        engine::Debug::LogError("ScratchCard: GUI/MiniGames/ScratchCard/ScratchCardView could not be opened; " +
                                GetFullPath() + " is kept");
        return false;
    }
    // Init leaves the view without a game when it rejects the card or the window's cells.
    if (!view->Game()) {
        // The view has logged why; a window that cannot be played must not cost a card.
        engine::GameObject::Destroy(view->gameObject());
        return false;
    }
    // Without a player or an inventory the window still opens and no card is taken.
    if (PlayerController::IsExists())
        if (const auto inventory = PlayerController::Instance()->Inventory())
            inventory->RemoveInventoryItem(self, 1, ResourceAnalytics::ItemSpentType::Use);
    view->Show();
    return true;
}

// Empty prize slots are skipped, so the result can be shorter than Items.
ModelLinks ScratchCardItemModel::GetLinks() {
    ModelLinks links;
    for (const auto& prize : Items)
        if (prize) links.push_back(prize);
    return links;
}

void ScratchCardItemModel::InitClone(DataNode& clone) {
    ItemModel::InitClone(clone);
    auto* c = dynamic_cast<ScratchCardItemModel*>(&clone);
    if (!c) return;
    // Emptied first, so that whatever the base class put there is not doubled. The clone then
    // receives its own prize objects instead of sharing pointers with this card, and empty slots
    // are dropped.
    c->Items.clear();
    for (const auto& prize : Items)
        if (prize) c->Items.push_back(prize->CloneItem());
}

void ScratchCardStarter::SetupModels(ViewController* window) {
    auto* view = dynamic_cast<ScratchCardView*>(window);
    if (!view) {
        engine::Debug::LogError("ScratchCardStarter: " + GetGroup() + "/" + GetName() +
                                " is not a scratch-card window");
        return;
    }
    // A card that fails the checks leaves the view without a game, which Launch looks at next.
    view->Init(scratchCardItem);
}

namespace {
// A card bought in the shop with InstantlyLaunch is scratched at once, once the purchase has succeeded.
[[maybe_unused]] const bool scratchCardItemModelInstalled = [] {
    // Other kinds of item, and cards without InstantlyLaunch, answer false.
    StoreHooks::usedOnPurchase = [](const ItemModel& item) {
        const auto* card = dynamic_cast<const ScratchCardItemModel*>(&item);
        return card && card->InstantlyLaunch;
    };
    return true;
}();
}  // namespace

QM_SERIALIZABLE(ScratchCardItemModel, "ScratchCardItemModel, Quillmere");

void ScratchCardItemModel::Describe(engine::Schema<ScratchCardItemModel>& s) {
    s.Base<ItemModel>()
        .Field("Skin", &ScratchCardItemModel::Skin)
        .Field("Items", &ScratchCardItemModel::Items)
        .Field("InstantlyLaunch", &ScratchCardItemModel::InstantlyLaunch);
}
