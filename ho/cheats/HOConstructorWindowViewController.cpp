/*
 * Turns the window's toggles, slider, lists and buttons into calls on the running game. Init fills
 * the two lists and attaches the listeners. The main mode toggles then create SConstructorGame,
 * the anomaly toggles edit it, and Update prints its modifiers. The launch and settings actions
 * need a picked location entry and do nothing without one; a composed game is optional to them.
 * The other buttons act at once on the player, the save or the town through PlayerController,
 * InstancesManager and CheatHooks.
 */
#include "ho/cheats/HOConstructorWindowViewController.h"

#include <cmath>
#include <cstdlib>

#include "core/save/PlayersManager.h"
#include "core/save/QuillmereSyncAlgorithm.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/state/QuillmereCGS.h"
#include "ho/HOData.h"
#include "ho/HOSettingsModel.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/PlayerController.h"

QM_COMPONENT(HOConstructorWindowViewController, "HOConstructorWindowViewController");

namespace {
using Anomaly = HOConstructor::Anomaly;
}  // namespace

int HOConstructorWindowViewController::ObjectsCount() const {
    // Works from the slider position at each call, so the label and the launch agree. A value of
    // 0.5 gives 12 and 0.52 gives 12.48, so 12 again. An exact half goes to the even number in the
    // default rounding mode: 0.1875 gives 4.5, so 4. Without a slider the count is 0.
    const engine::ui::UISlider* slider = objectsCounter.Get(this);
    return slider ? int(std::nearbyint(slider->value() * 24.f)) : 0;
}

// ---- Set-up --------------------------------------------------------------------------------------------------

void HOConstructorWindowViewController::OnClick(const Link<engine::GameObject>& button,
                                                void (HOConstructorWindowViewController::*action)()) {
    // A button link that resolves to nothing is skipped, so a window laid out without that button
    // still opens.
    engine::GameObject* go = button.Get(this);
    if (!go) return;
    engine::Ref<HOConstructorWindowViewController> self(this);
    // The listener belongs to the button and may outlive the window, so it holds a Ref and tests
    // it on each click instead of capturing this.
    engine::ui::UIEventListener::Get(go)->onClick.Add([self, action](engine::GameObject*) {
        if (auto* w = self.Get()) (w->*action)();
    });
}

void HOConstructorWindowViewController::Init() {
    QMViewController::Init();
    // The base set-up runs first, then the lists are filled, and the listeners come last.
    FillLists();
    engine::Ref<HOConstructorWindowViewController> self(this);
    // The four main modes share one handler, which gets the toggle itself and tells by its address
    // which mode was meant. The toggle can be captured as a plain pointer because the listener is
    // stored in that same toggle's event.
    for (const Toggle* t : {&textMode, &pictureMode, &diffMode, &morph})
        if (auto* toggle = t->Get(this))
            toggle->onChange.Add([self, toggle] {
                if (auto* w = self.Get()) w->OnMainKindToggled(toggle);
            });
    // Pairs each toggle with the anomaly it switches. The table ends with Init, so the listener
    // below copies the anomaly value and keeps no reference into the table. A new anomaly toggle
    // needs a row here, a field in the class and an entry in Describe.
    const std::pair<const Toggle*, Anomaly> anomalies[] = {{&textMix, Anomaly::TextMix},
                                                           {&textCrazy, Anomaly::TextCrazy},
                                                           {&redReward, Anomaly::RedReward},
                                                           {&textUpDown, Anomaly::TextUpDown},
                                                           {&textOneWord, Anomaly::TextOneWord},
                                                           {&textRightLeft, Anomaly::TextRightLeft},
                                                           {&mirror, Anomaly::Mirror},
                                                           {&night, Anomaly::Night},
                                                           {&wanderingFog, Anomaly::WanderingFog}};
    for (const auto& [t, anomaly] : anomalies)
        if (auto* toggle = t->Get(this))
            toggle->onChange.Add([self, toggle, a = anomaly] {
                if (auto* w = self.Get()) w->OnAnomalyToggled(a, toggle->value());
            });
    if (auto* toggle = screenshots.Get(this)) {
        // The toggle takes the current state of the switch before its listener is attached, so
        // showing that state does not write it back. The listener needs no Ref to the window, as
        // it uses only the toggle and the hook.
        toggle->Set(CheatHooks::screenshotsEnabled(), false);
        toggle->onChange.Add([toggle] { CheatHooks::setScreenshotsEnabled(toggle->value()); });
    }
    if (auto* toggle = timeRemaining.Get(this))
        toggle->onChange.Add([self, toggle] {
            if (auto* w = self.Get()) w->OnTimeToggled(toggle->value());
        });
    if (auto* slider = objectsCounter.Get(this))
        slider->onChange.Add([self] {
            if (auto* w = self.Get()) w->OnSliderChanged();
        });
    OnClick(launchButton, &HOConstructorWindowViewController::OnLauchClicked);
    OnClick(launchGameButton, &HOConstructorWindowViewController::OnLaunchGameClicked);
    OnClick(updateSettingsButton, &HOConstructorWindowViewController::UpdateLocationSettings);
    OnClick(resolveTutorialsButton, &HOConstructorWindowViewController::ResolveTutorials);
    OnClick(couponButton, &HOConstructorWindowViewController::AddCoupon);
    OnClick(spawnNpcButton, &HOConstructorWindowViewController::SpawnNPC);
    OnClick(saveButton, &HOConstructorWindowViewController::Save);
    OnClick(skipOfferDelayButton, &HOConstructorWindowViewController::SkipOfferDelay);
    OnClick(promoCodeEditorButton, &HOConstructorWindowViewController::OpenPromoCodeEditor);
    OnClick(webItemsButton, &HOConstructorWindowViewController::OpenWebItems);
    // SaveBinary returns a bool and so does not fit the void action that OnClick takes; the
    // listener is written out here and drops the result.
    if (auto* go = saveBinaryButton.Get(this))
        engine::ui::UIEventListener::Get(go)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->SaveBinary();
        });
    // These buttons are found by path from the window's transform, and a path that leads nowhere
    // is skipped. Their listener passes the clicked object on, because AddExperience reads the
    // amount from its name; OnClick would lose that argument.
    for (const std::string& path : experienceButtons)
        if (engine::Transform* at = engine::ui::ResolvePath(transform(), path))
            engine::ui::UIEventListener::Get(at->gameObject())->onClick.Add([self](engine::GameObject* button) {
                if (auto* w = self.Get()) w->AddExperience(button);
            });
    if (auto* go = closeButton.Get(this))
        engine::ui::UIEventListener::Get(go)->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->Close();
        });
}

void HOConstructorWindowViewController::FillLists() {
    // Both lists are built from models of the game state, so without a state they stay empty and
    // the rest of the window still works.
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    if (engine::GameObject* tpl = template_.Get(this); tpl && state)
        for (const CheatHooks::Sector& sector : CheatHooks::mapSectors())
            for (const std::string& path : sector.Locations) {
                // A sector may list a path that gives no LocationModel. It is logged and skipped,
                // so each entry made below has a location and the remaining paths are still
                // listed.
                auto location = state->GetModel<LocationModel>(path);
                if (!location) {
                    engine::Debug::LogError("HOConstructorWindow: the sector " + sector.Name + " lists " + path +
                                            ", which is not a location");
                    continue;
                }
                // The copy goes under the grid when there is one, else beside the template under
                // the same parent. The monster list below does the same with its own grid.
                engine::GameObject* go = engine::GameObject::Instantiate(
                    tpl, locationsGrid.Get(this) ? locationsGrid.Get(this)->transform() : tpl->transform()->parent());
                if (auto* entry = go->GetComponent<LocationsListItem>()) {
                    // Init sets the label and the model before the entry is kept in the window's
                    // list.
                    entry->Init(sector, location);
                    locations.push_back(entry);
                }
            }
    if (engine::GameObject* tpl = npcTemplate.Get(this); tpl && state)
        for (const auto& model : state->GetAllModelsInGroup("NPC.Enemies")) {
            engine::GameObject* go = engine::GameObject::Instantiate(
                tpl, npcGrid.Get(this) ? npcGrid.Get(this)->transform() : tpl->transform()->parent());
            if (auto* entry = go->GetComponent<NPCListItem>()) {
                entry->Init(model);
                npcs.push_back(entry);
            }
        }
    // The grids are laid out once, after all the entries are in, and the scroll views are reset
    // after that, so that they start from the final layout.
    for (auto* grid : {locationsGrid.Get(this), npcGrid.Get(this)})
        if (grid) grid->Reposition();
    for (auto* scroll : {locationsScroll.Get(this), npcScroll.Get(this)})
        if (scroll) scroll->ResetPosition();
}

void HOConstructorWindowViewController::OnDestroyed() {
    // The lists hold Refs to the entries, not the entries themselves; clearing them destroys no
    // object. It is done before the base class ends its own part.
    locations.clear();
    npcs.clear();
    QMViewController::OnDestroyed();
}

// ---- Composition ---------------------------------------------------------------------------------------------

void HOConstructorWindowViewController::OnMainKindToggled(engine::ui::UIToggle* toggle) {
    // A toggle also reports being switched off, as when another mode takes its place. Only the one
    // switched on may make a game, or the mode being left would replace the new choice.
    if (!toggle || !toggle->value()) return;
    bool textGroup = false;
    if (toggle == textMode.Get(this)) {
        // Each choice puts a new game in place of the former one. Nothing is copied over here, so
        // anomalies added to the former game go with it.
        SConstructorGame = HOConstructor::CreateClassicGame();
        SConstructorGame->SetTextMode();
        textGroup = true;
    } else if (toggle == pictureMode.Get(this)) {
        SConstructorGame = HOConstructor::CreateClassicGame();
        SConstructorGame->SetPictureMode();
    } else if (toggle == diffMode.Get(this)) {
        SConstructorGame = HOConstructor::CreateDiffGame();
    } else if (toggle == morph.Get(this)) {
        SConstructorGame = HOConstructor::CreateMorphGame();
    } else {
        return;
    }
    // The group of text options is active for the text mode alone. The early return above leaves
    // both the game and the group as they were for a toggle that is none of the four.
    if (engine::GameObject* group = textModeGroup.Get(this)) group->SetActive(textGroup);
}

void HOConstructorWindowViewController::OnAnomalyToggled(Anomaly anomaly, bool on) {
    // Anomalies are kept in the composed game, so a main mode has to be chosen first; until then
    // the toggle changes nothing here.
    if (!SConstructorGame) return;
    // Adding is guarded by IsHereAnomaly, so a repeated "on" adds no duplicate: a second Night is
    // passed over. "Off" goes straight to RemoveAnomaly.
    if (on && !SConstructorGame->IsHereAnomaly(anomaly))
        SConstructorGame->AddAnomaly(anomaly);
    else if (!on)
        SConstructorGame->RemoveAnomaly(anomaly);
}

void HOConstructorWindowViewController::OnTimeToggled(bool on) {
    // Like the anomalies, this choice is taken only once a main mode has been chosen.
    if (SConstructorGame) isTimeRemaining = on;
}

void HOConstructorWindowViewController::OnSliderChanged() {
    // Shows the same rounded count that OnLauchClicked uses; a slider at 0.25 reads "6".
    if (auto* label = counter.Get(this)) label->SetText(std::to_string(ObjectsCount()));
}

void HOConstructorWindowViewController::Update() {
    QMViewController::Update();
    if (!SConstructorGame) return;
    // The text is built anew from the game's modifiers on each update, so the toggle handlers need
    // not refresh the label. Before the first mode is chosen the label keeps its text.
    if (auto* label = curMode.Get(this)) label->SetText(SConstructorGame->SceneAndGUIModifiers()->ToString());
}

// ---- Launching -----------------------------------------------------------------------------------------------

LocationsListItem* HOConstructorWindowViewController::PickedLocation() const {
    // The selection is kept by the entry class, not by this window, and its Ref may be empty.
    // Callers get null both for no selection and for an entry without a location, and then return
    // without touching the launcher.
    LocationsListItem* entry = LocationsListItem::selected().Get();
    return entry && entry->location ? entry : nullptr;
}

void HOConstructorWindowViewController::MountPicked(LocationsListItem& entry) {
    UniversalController* launcher = UniversalController::Instance();
    // Both launch actions come through here after PickedLocation, which has already made sure that
    // the location is not null.
    launcher->MountSectorModel(LocationSector{entry.sector.Name, entry.sector.FullPath}, {0, 0, 0});
    launcher->MountLocationModel(entry.location);
}

// Mounts the location first, then fits its points to the wanted number of objects, then hands over
// the composed mode, and launches last so that all of it is in place.
void HOConstructorWindowViewController::OnLauchClicked() {
    LocationsListItem* entry = PickedLocation();
    if (!entry) return;
    UniversalController* launcher = UniversalController::Instance();
    MountPicked(*entry);
    const int count = ObjectsCount();
    const auto settings = launcher->HOSettings();
    // The count is turned into a mastery level, whose points are what the location stores. With
    // the slider at 0.5 the level is looked up for 12 objects and its Points are written. When the
    // settings are absent or no level fits, the error is logged, the points stay as they were and
    // the launch goes on.
    const auto level = settings ? settings->GetApproxSkillLevel(count) : std::nullopt;
    if (level)
        entry->location->HOData()->Points = level->Points;
    else
        engine::Debug::LogError("HOConstructorWindow: no mastery level with at least this many objects: " +
                                std::to_string(count));
    // Without a composed game the launcher's modifier is not touched here.
    if (SConstructorGame) launcher->SetHOSceneAndGUIModifier(SConstructorGame->SceneAndGUIModifiers());
    launcher->LaunchScene(false);
}

// Passes on the picked location and the game kind only; the composed mode and the object count are
// not used for a mini-game.
void HOConstructorWindowViewController::OnLaunchGameClicked() {
    LocationsListItem* entry = PickedLocation();
    if (!entry) return;
    UniversalController* launcher = UniversalController::Instance();
    launcher->GameType = GameType::MiniGame;
    MountPicked(*entry);
    // Mounting takes the location's own kind; the developer asked for its mini-game.
    launcher->GameType = GameType::MiniGame;
    launcher->LaunchScene(false);
}

void HOConstructorWindowViewController::UpdateLocationSettings() {
    LocationsListItem* entry = PickedLocation();
    if (!entry) return;
    // The mode is written to the location's data before the preview is opened for that same
    // location. Without a composed game the stored mode stays and the preview still opens.
    if (SConstructorGame) entry->location->HOData()->CurrentMode = SConstructorGame->SceneAndGUIModifiers();
    CheatHooks::openLocationPreview(entry->location, entry->sector);
}

// ---- Quick actions -------------------------------------------------------------------------------------------

void HOConstructorWindowViewController::ResolveTutorials() {
    // With all tutorials complete already, a further press must neither start the energy timer
    // again nor reload the level.
    if (CheatHooks::allTutorialsComplete()) return;
    CheatHooks::resolveAllTutorials();
    PlayerController::Instance()->StartEnergyTimer(0);
    // The reload comes last, after the tutorials are resolved and the energy timer is started; it
    // is left out when there is no levels manager.
    if (auto* levels = InstancesManager::LevelsManager()) levels->ReloadLevel();
}

void HOConstructorWindowViewController::SkipOfferDelay() { CheatHooks::skipOfferDelay(); }

void HOConstructorWindowViewController::OpenPromoCodeEditor() {
    // The hook answers false when the screen cannot be opened; the log is then the only sign of
    // it, as the window stays as it is.
    if (!CheatHooks::openPromoCodeEditor())
        engine::Debug::LogError("HOConstructorWindow: the promo-code editor is not available");
}

void HOConstructorWindowViewController::OpenWebItems() {
    if (!CheatHooks::openWebItems()) engine::Debug::LogError("HOConstructorWindow: the web items are not available");
}

void HOConstructorWindowViewController::AddExperience(engine::GameObject* button) {
    if (!button) return;
    char* end = nullptr;
    // The whole name must be a decimal number. "500" is taken as 500; "500x" stops at the x and ""
    // reads no digit, so both are logged and add nothing. A leading minus is accepted, so "-50"
    // takes experience away.
    const long amount = std::strtol(button->name().c_str(), &end, 10);
    if (end == button->name().c_str() || *end != '\0') {
        engine::Debug::LogError("HOConstructorWindow: the button " + button->name() + " is not named by a number");
        return;
    }
    const auto& player = PlayerController::Instance()->PlayerInfo();
    // The amount is added to the present total: 1200 with a button named "500" becomes 1700.
    // Without player info the click has no effect.
    if (player) player->SetExperience(player->Experience() + int(amount));
}

void HOConstructorWindowViewController::AddCoupon() {
    // One coupon for each click, and nothing without player info.
    const auto& player = PlayerController::Instance()->PlayerInfo();
    if (player) player->SetCoupons(player->Coupons() + 1);
}

void HOConstructorWindowViewController::SpawnNPC() {
    NPCListItem* entry = NPCListItem::selected().Get();
    // With no live selection, or an entry without a model, the window stays open so that a monster
    // can still be picked.
    if (!entry || !entry->npc) return;
    if (!CheatHooks::spawnMonster(entry->npc))
        engine::Debug::LogWarning("HOConstructorWindow: no map to show the monster " + entry->npc->Name() + " on");
    // The window closes after a failed spawn too; the warning in the log then tells the two cases
    // apart.
    Close();
}

void HOConstructorWindowViewController::Save() { InstancesManager::Save(false); }

bool HOConstructorWindowViewController::SaveBinary() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    auto* players = InstancesManager::PlayersManager();
    // Both are needed: the state is what gets written, and the players manager gives the path.
    if (!state || !players) {
        engine::Debug::LogError("HOConstructorWindow: no game state or save to write");
        return false;
    }
    const auto generic = state->GenericDataStorage();
    // The version record is added only when the storage has none, so an existing one keeps its
    // values. This has to come before SaveAndSerialize for the record to be part of the written
    // state. A player with 1500 experience gets SyncVersion 1500; without player info it is 0.
    if (generic && !generic->GetData(QuillmereSyncAlgorithm::VersionTag)) {
        auto version = std::make_shared<QuillmereSyncAlgorithm::VersionInfo>();
        version->FormatVersion = QuillmereCGS::Version;
        const auto& player = PlayerController::Instance()->PlayerInfo();
        version->SyncVersion = player ? player->Experience() : 0;
        generic->AddData(QuillmereSyncAlgorithm::VersionTag, engine::serial::Any(version));
    }
    // The suffix is appended to the full save path, so a save "a/player" gives "a/player.bin" and
    // the save's own file name is not reused.
    const std::string path = players->SavePath() + ".bin";
    if (!state->SaveAndSerialize(path)) {
        engine::Debug::LogError("HOConstructorWindow: the binary save " + path + " could not be written");
        return false;
    }
    return true;
}

void HOConstructorWindowViewController::Describe(engine::Schema<HOConstructorWindowViewController>& s) {
    // The strings are the names under which the fields are looked up, so a renamed member must
    // keep its string. The member template_ has an underscore because "template" is a C++ keyword,
    // while its string has none. State made while the window runs, such as the composed game and
    // the list entries, is left out.
    s.Base<QMViewController>()
        .Field("textMode", &HOConstructorWindowViewController::textMode)
        .Field("pictureMode", &HOConstructorWindowViewController::pictureMode)
        .Field("diffMode", &HOConstructorWindowViewController::diffMode)
        .Field("textModeGroup", &HOConstructorWindowViewController::textModeGroup)
        .Field("textMix", &HOConstructorWindowViewController::textMix)
        .Field("textCrazy", &HOConstructorWindowViewController::textCrazy)
        .Field("textUpDown", &HOConstructorWindowViewController::textUpDown)
        .Field("textRightLeft", &HOConstructorWindowViewController::textRightLeft)
        .Field("textOneWord", &HOConstructorWindowViewController::textOneWord)
        .Field("redReward", &HOConstructorWindowViewController::redReward)
        .Field("mirror", &HOConstructorWindowViewController::mirror)
        .Field("night", &HOConstructorWindowViewController::night)
        .Field("timeRemaining", &HOConstructorWindowViewController::timeRemaining)
        .Field("wanderingFog", &HOConstructorWindowViewController::wanderingFog)
        .Field("screenshots", &HOConstructorWindowViewController::screenshots)
        .Field("morph", &HOConstructorWindowViewController::morph)
        .Field("timeAmount", &HOConstructorWindowViewController::timeAmount)
        .Field("objectsCounter", &HOConstructorWindowViewController::objectsCounter)
        .Field("counter", &HOConstructorWindowViewController::counter)
        .Field("locationsScroll", &HOConstructorWindowViewController::locationsScroll)
        .Field("locationsGrid", &HOConstructorWindowViewController::locationsGrid)
        .Field("template", &HOConstructorWindowViewController::template_)
        .Field("npcScroll", &HOConstructorWindowViewController::npcScroll)
        .Field("npcGrid", &HOConstructorWindowViewController::npcGrid)
        .Field("npcTemplate", &HOConstructorWindowViewController::npcTemplate)
        .Field("curMode", &HOConstructorWindowViewController::curMode)
        .Field("launchButton", &HOConstructorWindowViewController::launchButton)
        .Field("launchGameButton", &HOConstructorWindowViewController::launchGameButton)
        .Field("updateSettingsButton", &HOConstructorWindowViewController::updateSettingsButton)
        .Field("resolveTutorialsButton", &HOConstructorWindowViewController::resolveTutorialsButton)
        .Field("skipOfferDelayButton", &HOConstructorWindowViewController::skipOfferDelayButton)
        .Field("promoCodeEditorButton", &HOConstructorWindowViewController::promoCodeEditorButton)
        .Field("webItemsButton", &HOConstructorWindowViewController::webItemsButton)
        .Field("couponButton", &HOConstructorWindowViewController::couponButton)
        .Field("spawnNpcButton", &HOConstructorWindowViewController::spawnNpcButton)
        .Field("saveButton", &HOConstructorWindowViewController::saveButton)
        .Field("saveBinaryButton", &HOConstructorWindowViewController::saveBinaryButton)
        .Field("experienceButtons", &HOConstructorWindowViewController::experienceButtons);
}
