/*
 * Fills the build window from a miracle that has to be set before Init runs. Init writes the texts
 * and picture, fills the item cells from the inventory and only then reads those cells back to
 * choose between the build button and the offer of another miracle. That choice is made once; a
 * later inventory change refreshes the cells alone. A click on build asks the inventory again and
 * raises OnBuild, whose listeners do the actual building, since no item is taken here.
 */
#include "town/miracles/BuildMiracleViewController.h"

#include "content/localization/LocalizationManager.h"
#include "core/startup/GameSettingsModel.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "gui/common/MessageBox.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "town/map/MapController.h"
#include "town/miracles/MiracleOfTheWorldModel.h"
#include "town/miracles/MiracleProduction.h"
#include "town/miracles/MiracleRequiredItem.h"

QM_COMPONENT(BuildMiracleViewController, "BuildMiracleViewController");

namespace {
void SetText(engine::ui::UILabel* label, const std::string& id) {
    if (label) label->SetText(LocalizationManager::GetLocalizedString(id));
}

// The atlas goes first because the sprite name is looked up in it, and the pixel-perfect size
// comes last because it depends on the sprite chosen.
void ShowPicture(engine::ui::UISprite* sprite, const MiracleOfTheWorldModel& miracle) {
    if (!sprite) return;
    sprite->SetAtlasName(miracle.SpriteCollectionName);
    sprite->SetSpriteName(miracle.SpriteName);
    sprite->MakePixelPerfect();
}
}  // namespace

// A window of another kind gets no model and only leaves a log line, so the caller is not told of
// the failure.
void BuildMiracleWindowStarter::SetupModels(ViewController* window) {
    if (auto* w = dynamic_cast<BuildMiracleViewController*>(window))
        w->model = miracle_;
    else
        engine::Debug::LogError("Miracles/BuildMiracleWindow: the window is of another kind");
}

// The location search runs only when the inventory falls short, and it asks by name, not by count.
// With 3 needed and 2 owned, one location found for the item is enough for true. The search flags
// match those in MiracleRequiredItem::Init, so a cell and this test look in the same places.
bool BuildMiracleViewController::Obtainable(const InventoryModel::Item& item) {
    const auto& inventory = PlayerController::Instance()->Inventory();
    if (inventory && inventory->IsEnough(item)) return true;
    return MapController::FindLocationContainingItem(item.ItemName, false, true) != nullptr;
}

// Walks the group in its own order, so the result need not stand before the window's miracle in
// the list.
BuildMiracleViewController::MiraclePtr BuildMiracleViewController::GetPreviousMiracle() {
    if (!CurrentGameState::IsExist()) return nullptr;
    for (const auto& miracle : CurrentGameState::Instance()->GetAllModelsInGroup<MiracleOfTheWorldModel>(
             MiracleOfTheWorldModel::MiraclesGroupName)) {
        if (!miracle || miracle->WasBuild()) continue;
        bool all = true;
        // Null records are skipped, so a miracle with an empty item list qualifies at once.
        for (const auto& item : miracle->ItemsNeeded)
            if (item && !Obtainable(*item)) all = false;
        if (all) return miracle;
    }
    return nullptr;
}

void BuildMiracleViewController::Init() {
    QMViewController::Init();
    if (!model) {
        engine::Debug::LogError("Miracles/BuildMiracleWindow opened without a miracle; it shows nothing");
        return;
    }
    SetText(miracleName.Get(this), model->NameID());
    SetText(message.Get(this), model->BuildDescriptionID());
    ShowPicture(icon.Get(this), *model);
    // The flag keeps a second Init from hooking the buttons again, which would run each handler
    // twice per click.
    if (!buttonsHooked_) {
        buttonsHooked_ = true;
        engine::ui::OnClick(buildButton.Get(this), this, &BuildMiracleViewController::OnBuildClicked);
        engine::ui::OnClick(findAnotherMiracleButton.Get(this), this,
                            &BuildMiracleViewController::OnFindAnotherMiracleClick);
    }
    InitItems();
    // OnDestroyed removes this connection, and listening_ tells it whether there is one. The
    // handler holds a Ref and checks it, so a call that comes after the window is gone does
    // nothing.
    if (const auto& inventory = PlayerController::Instance()->Inventory(); inventory && !listening_) {
        listening_ = true;
        engine::Ref<BuildMiracleViewController> self(this);
        added_ = inventory->OnInventoryItemAdded.Add([self](const std::shared_ptr<InventoryModel::Item>&, int, bool) {
            if (auto* w = self.Get()) w->InitItems();
        });
    }
    // Must follow InitItems, which sets the completed and findable state that is read here.
    const auto cells = ReadMiracleCells(this, neededItems);
    if (auto* b = buildButton.Get(this)) b->SetActive(BuildButtonShown());
    PlaceMiracleGrid(itemsGrid.Get(this), cells);
    // Both the button and the label start hidden, and InitMessageForNoItems below turns them on
    // again, so this order matters.
    if (auto* find = findAnotherMiracleButton.Get(this)) find->SetActive(false);
    if (auto* label = notReadyForBuildLabel.Get(this)) label->gameObject()->SetActive(false);
    if (!cells.everyMissingFindable) InitMessageForNoItems();
    engine::Ref<BuildMiracleViewController> self(this);
    // A one-shot handler: it removes its own connection on the first call, so the level message
    // appears once, after the window has got its size.
    sized_ = OnActualSizeInit.Add([self](ViewController*) {
        auto* w = self.Get();
        if (!w) return;
        w->OnActualSizeInit.Remove(w->sized_);
        w->ShowLowLevelMessage();
    });
}

bool BuildMiracleViewController::BuildButtonShown() const {
    // The cells only display: a template with fewer cells than build items must not let a build through
    // that would take items the player lacks.
    const auto& inventory = PlayerController::Instance()->Inventory();
    // The cast is there because ReadMiracleCells takes a non-const window.
    auto* self = const_cast<BuildMiracleViewController*>(this);
    return model && inventory && ReadMiracleCells(self, neededItems).allCompleted &&
           MiracleProduction::CanBuild(*model, *inventory);
}

void BuildMiracleViewController::InitItems() {
    if (model) InitMiracleCells(this, model->ItemsNeeded, neededItems, nullptr);
}

// When no other miracle qualifies, the window keeps its grid of cells and shows neither the label
// nor the find button.
void BuildMiracleViewController::InitMessageForNoItems() {
    previousMiracle = GetPreviousMiracle();
    if (!previousMiracle) return;
    if (auto* label = notReadyForBuildLabel.Get(this)) {
        const auto name = LocalizationManager::GetLocalizedString(previousMiracle->NameID());
        label->SetText(engine::str::FormatIndexed(
            LocalizationManager::GetLocalizedString("ID_Text_Miracles_UnavailableForBuild"), {name}));
        label->gameObject()->SetActive(true);
    }
    if (auto* find = findAnotherMiracleButton.Get(this)) find->SetActive(true);
    if (auto* grid = itemsGrid.Get(this)) grid->SetActive(false);
}

// Without a game state or settings node the limit comes from a default-constructed
// GameSettingsModel. With a limit of 5, a level 4 player gets the message and a level 5 player
// does not; without player info nothing is shown.
void BuildMiracleViewController::ShowLowLevelMessage() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto settings = state ? state->GetModel<GameSettingsModel>(GameSettingsModel::Path) : nullptr;
    const int minLevel = settings ? settings->MiraclesMinLevel : GameSettingsModel{}.MiraclesMinLevel;
    const auto& info = PlayerController::Instance()->PlayerInfo();
    if (!info || info->Level() >= minLevel) return;
    auto box = std::make_shared<MessageBox::Info>("ID_Text_BuildMiracleWindow_LowLevel");
    box->messageText = engine::str::FormatIndexed(
        LocalizationManager::GetLocalizedString("ID_Text_BuildMiracleWindow_LowLevel"), {std::to_string(minLevel)});
    box->idFirstButtonText = "ID_Text_MessageBox_OK";
    box->OnFirstButtonAction = [](MessageBoxViewController::MessageBoxBag& bag) {
        // Closes the message box alone; the build window below it stays open.
        if (auto* window = bag.MessageBox.Get()) window->Close();
    };
    box->ignoreTimeScale = true;
    if (!MessageBox::ShowMessageBox(this, box))
        engine::Debug::LogError("The message ID_Text_BuildMiracleWindow_LowLevel could not be shown");
}

void BuildMiracleViewController::OnBuildClicked() {
    // Asked again on the click because the inventory may have changed since opening, while a
    // marked cell stays marked.
    if (!BuildButtonShown()) {
        engine::Debug::LogWarning("Miracles/BuildMiracleWindow: a build item is short; nothing is built");
        return;
    }
    // Raised before Close so that listeners still get an open window with its model.
    OnBuild(this);
    Close();
}

void BuildMiracleViewController::OnFindAnotherMiracleClick() {
    if (!previousMiracle) {
        engine::Debug::LogError("NO miracles for build");
        return;
    }
    // The local pointer keeps the miracle at hand whatever Close does to the window and its
    // members.
    const auto other = previousMiracle;
    Close();
    if (MapController::IsExists()) MapController::Instance()->ShowMiracle(*other);
}

// During application exit the player controller is left alone, and its existence is checked before
// Instance is called.
void BuildMiracleViewController::OnDestroyed() {
    if (listening_ && !InstancesManager::ApplicationIsExiting && PlayerController::IsExists())
        if (const auto& inventory = PlayerController::Instance()->Inventory())
            inventory->OnInventoryItemAdded.Remove(added_);
    listening_ = false;
    QMViewController::OnDestroyed();
}

// Lists only the references that the window template fills; model and previousMiracle are set at
// run time and stay out.
void BuildMiracleViewController::Describe(engine::Schema<BuildMiracleViewController>& s) {
    s.Base<QMViewController>()
        .Field("miracleName", &BuildMiracleViewController::miracleName)
        .Field("message", &BuildMiracleViewController::message)
        .Field("notReadyForBuildLabel", &BuildMiracleViewController::notReadyForBuildLabel)
        .Field("icon", &BuildMiracleViewController::icon)
        .Field("itemsGrid", &BuildMiracleViewController::itemsGrid)
        .Field("neededItems", &BuildMiracleViewController::neededItems)
        .Field("buildButton", &BuildMiracleViewController::buildButton)
        .Field("findAnotherMiracleButton", &BuildMiracleViewController::findAnotherMiracleButton);
}
