/*
 * Opens a window for one location, fills it from the location, the player and the launcher, and
 * carries a press on the enter button through to the launch. ShowPreviewWindow mounts the location
 * and creates the window with a starter that hands over the models Init needs. StartScene asks
 * whether the bundle is cached; IsCached_Completed then either downloads it and returns to
 * StartScene, or checks the energy and passes on to Spend, which pays, launches and closes.
 * energyPrice, spending_ and alive_ are shared by these stages, whose callbacks may come after the
 * window is gone.
 */
#include "HOPreviewWindowController.h"

#include <algorithm>
#include <cmath>

#include "HOTopListWindowController.h"
#include "LevelPopup.h"
#include "StarsWidget.h"
#include "TipQuestion.h"
#include "content/bundles/AssetBundlesManager.h"
#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/Platformer.h"
#include "core/text/Randomizer.h"
#include "gui/common/AssetsLoadingProgressView.h"
#include "gui/helpers/ControlTemplateLinker.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOData.h"
#include "ho/LocationData.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Application.h"
#include "platform/image/Png.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIButton.h"
#include "platform/ui/widgets/UIProgressBar.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/widgets/UITexture.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/PlayerInfoModifiers.h"

QM_COMPONENT(HOPreviewWindowController, "HOPreviewWindowController");

namespace {

std::string Localized(const std::string& id) { return LocalizationManager::GetLocalizedString(id); }

void SetText(engine::ui::UILabel* label, const std::string& text) {
    // A missing label is skipped, so a template may lack any of the texts set through here.
    if (label) label->SetText(text);
}

// "(+{0}%)" for a reward factor, "({0}%)" for a price factor; empty at 1.
std::string BonusText(float factor, const char* pattern) {
    // A factor of 1.25 becomes 25 and gives "(+25%)"; a price factor of 0.8 becomes -20 and gives
    // "(-20%)", the sign coming from the number itself.
    if (factor == 1.f) return {};
    return engine::str::FormatIndexed(pattern, {std::to_string(engine::mathf::RoundToInt((factor - 1.f) * 100.f))});
}

const PlayerInfoModifiers* Modifiers() {
    // Null without a player, which callers read as a factor of 1. The pointer is borrowed from the
    // player controller, so use it within the call and do not keep it.
    return PlayerController::IsExists() ? PlayerController::Instance()->Modifiers().get() : nullptr;
}

bool Reachable() {
    auto* app = engine::Application::Current();
    // With no current application the network counts as reachable, so callers go on instead of
    // reporting a lost connection.
    return !app || app->device().internetReachable;
}

}  // namespace

// ---- opening

HOPreviewWindowController* HOPreviewWindowController::ShowPreviewWindow(
    const std::shared_ptr<::LocationModel>& location) {
    if (!location) return nullptr;
    auto* player = PlayerController::Instance();
    // Mounting comes before the window is created, because the set-up steps ask the launcher for
    // the current points, level and modes without naming a location.
    UniversalController::Instance()->MountLocationAndSectorModelByLocationModel(location);
    auto* windows = InstancesManager::WindowsManager();
    auto ref = windows ? windows->CreateWindow<HOPreviewWindowController>(
                             nullptr, std::make_shared<HOPreviewWindowStarter>(location, player->PlayerInfo()))
                       : nullptr;
    auto* window = ref ? ref->View() : nullptr;
    if (!window) {
        engine::Debug::LogError("GUI/HO/PreviewWindow could not be opened for " + location->GetFullPath());
        return nullptr;
    }
    window->Show();
    return window;
}

void HOPreviewWindowStarter::SetupModels(ViewController* window) {
    auto* preview = dynamic_cast<HOPreviewWindowController*>(window);
    if (!preview) {
        engine::Debug::LogError("HO/PreviewWindow: the window is of another kind");
        return;
    }
    // These have to be set before Init runs: it stops at once without a LocationModel.
    // LocationData may stay null, and its users test for that.
    preview->LocationModel = locationModel;
    preview->LocationData = locationModel ? locationModel->LocationData() : nullptr;
    preview->PlayerInfoModel = playerInfoModel;
}

void HOPreviewWindowController::Init() {
    QMViewController::Init();
    DestroyOnLevelEnd = true;
    AnimatedShow = AnimatedClose = true;
    if (!LocationModel) {
        engine::Debug::LogError("HO/PreviewWindow: no location");
        return;
    }
    levelName = LocationModel->AssetName();
    const std::string path = LocationModel->GetFullPath();
    // rfind from position 0 is a prefix test, so a path that already is a text id is not prefixed
    // twice: "Park" becomes "ID_Text_Park", and "ID_Text_Park" stays as it is.
    SetText(Title.Get(this), Localized(path.rfind("ID_Text_", 0) == 0 ? path : "ID_Text_" + path));
    SetUpPicture();
    SetUpProgress();
    SetUpSkillLevel();
    SetUpRewards();
    SetUpSlots();
    SetUpModes();
    // Called once by hand, so that energyPrice and its labels are filled before the first change
    // is reported; the subscription below covers later changes.
    Modifiers_OnCoefficientsChanged();
    if (PlayerController::IsExists())
        if (const auto& modifiers = PlayerController::Instance()->Modifiers())
            coefficients_ = modifiers->OnCoefficientsChanged.Add([this] { Modifiers_OnCoefficientsChanged(); });
    // A one-shot handler: it takes itself off, then moves the mode grid to whole units once the
    // actual size is known. A position of (10.4, -3.6, 0) becomes (10, -4, 0).
    sizeInit_ = OnActualSizeInit.Add([this](ViewController*) {
        OnActualSizeInit.Remove(sizeInit_);
        sizeInit_ = {};
        if (auto* grid = ModeGrid.Get(this)) {
            const auto p = grid->transform()->localPosition();
            grid->transform()->SetLocalPosition({std::round(p.x), std::round(p.y), std::round(p.z)});
        }
    });
    energyPad = PreviewHooks::createEnergyPad(this);
    // The click and press handlers look the window up through this reference on each call and do
    // nothing once it is gone.
    engine::Ref<HOPreviewWindowController> self(this);
    if (auto* start = enterButton.Get(this))
        engine::ui::UIEventListener::Get(start->gameObject())->onClick.Add([self](engine::GameObject*) {
            if (auto* w = self.Get()) w->StartScene();
        });
    if (auto* bar = PointsProgressBar.Get(this))
        engine::ui::UIEventListener::Get(bar->gameObject())->onPress.Add([self](engine::GameObject*, bool pressed) {
            if (auto* w = self.Get()) pressed ? w->OnProgressBarStartClick() : w->OnProgressBarEndClick();
        });

    const std::string name = LocationModel->Name();
    // Link() is tested last, so it is not called when offline or for a location with "Tutorial" in
    // its name. A location without HOData enters the list with 0 points.
    if (auto* link = topList.Get(this);
        link && Reachable() && name.find("Tutorial") == std::string::npos && link->Link())
        if (auto* control = link->LoadedControl())
            if (auto* pane = control->gameObject()->GetComponent<HOTopListWindowController>()) {
                hoTopListWindow = pane;
                const auto data = LocationModel->HOData();
                pane->Init(this, name, true, data ? data->Points : 0);
            }
    // The offers panel stays on only if the hook reports that it set it up.
    if (auto* offers = itemOfferPanel.Get(this); offers && !PreviewHooks::initItemOffers(this, offers))
        offers->SetActive(false);

    auto* unlock = unlockLocationWindow.Get(this);
    if (unlock) unlock->SetActive(true);
    // A location that needs items opens on its unlock pane, with the preview at alpha 0 until
    // Unlock fades it in. Otherwise Init ends here with the unlock pane still active, and Show
    // switches it off.
    if (!LocationData || LocationData->ItemsNeeded.empty()) return;
    if (auto* panel = PreviewPanel()) panel->SetAlpha(0);
    PreviewHooks::initUnlockPane(this, unlock);
}

void HOPreviewWindowController::Show() {
    QMViewController::Show();
    if (!LocationData || LocationData->ItemsNeeded.empty())
        if (auto* unlock = unlockLocationWindow.Get(this)) unlock->SetActive(false);
    if (auto* pad = energyPad.Get()) pad->Show();
}

void HOPreviewWindowController::OnShown() {
    QMViewController::OnShown();
    // The pane exists only if Init could link it, so nothing is shown for an offline start or a
    // tutorial.
    if (auto* pane = hoTopListWindow.Get()) pane->Show();
}

void HOPreviewWindowController::OnHidden() {
    QMViewController::OnHidden();
    if (auto* pad = energyPad.Get()) pad->Close();
}

void HOPreviewWindowController::OnDestroyed() {
    QMViewController::OnDestroyed();
    // Pending callbacks hold weak pointers to alive_. Resetting it makes them expire, so a cache
    // answer or an energy callback that comes later does not touch this window.
    alive_.reset();
    // The pad is this window's own: it goes with it, and the town's pad is the drops' target again.
    if (auto* pad = energyPad.Get()) pad->DestroyWindow(false);
    // The widget is cleared only while it still shows the picture loaded here; one set by other
    // code stays. The comparison needs picture_, so it has to come before the reset.
    if (auto* picture = Picture.Get(this); picture && picture_ && picture->mainTexture() == picture_)
        picture->SetMainTexture(nullptr);
    picture_.reset();  // the location's picture leaves memory with the window
    if (PlayerController::IsExists())
        if (const auto& modifiers = PlayerController::Instance()->Modifiers())
            modifiers->OnCoefficientsChanged.Remove(coefficients_);
    // The download's handler captures this directly, without a guard, so it must be removed if the
    // download is still running when the window goes.
    if (auto* download = assetsLoadingProgressView.Get()) download->OnComplete.Remove(downloadDone_);
}

// ---- set-up

void HOPreviewWindowController::SetUpPicture() {
    auto* picture = Picture.Get(this);
    if (!picture || !LocationModel) return;
    auto texture = LoadPicture(LocationModel->Name(), "HO/PreviewWindow");
    if (!texture) return;
    // The window keeps its own reference so that OnDestroyed can recognise this picture. When
    // loading fails, picture_ is left alone and the widget is not touched.
    picture_ = texture;
    picture->SetMainTexture(texture);
}

std::shared_ptr<const engine::ui::Texture> HOPreviewWindowController::LoadPicture(const std::string& locationName,
                                                                                  const std::string& window) {
    // Pictures lie in one folder per retina type. The resources root and the ".png" ending are
    // added by LoadPictureFile, so a path passed to it carries neither.
    return LoadPictureFile(PicturesFolder + Platformer::CurRetinaType() + "/" + locationName + "/Background", window);
}

std::shared_ptr<const engine::ui::Texture> HOPreviewWindowController::LoadPictureFile(const std::string& path,
                                                                                      const std::string& window) {
    const std::string file = engine::Paths::ResourcesPath() + "/" + path + ".png";
    std::string error;
    // A missing file and one that cannot be decoded end the same way: a warning and a null result,
    // which callers have to expect.
    auto image = engine::files::Exists(file) ? engine::image::LoadPng(file, &error) : std::nullopt;
    if (!image) {
        engine::Debug::LogWarning(window + ": no picture " + path + "; the template's stays");
        return nullptr;
    }
    auto texture = std::make_shared<engine::ui::Texture>();
    texture->name = path;
    texture->width = image->width;
    texture->height = image->height;
    texture->rgba = std::move(image->rgba);
    return texture;
}

float HOPreviewWindowController::StarFilling(int points) {
    auto* launcher = UniversalController::Instance();
    // The result is the share of the way between the two thresholds around the points: with 100
    // and 300, 150 points give 50 / 200 = 0.25. Equal thresholds are caught first, as they would
    // divide by zero.
    const int low = launcher->GetLowSkillPoints(points), high = launcher->GetHighSkillPoints(points);
    if (high == low) return 1;  // the top star, or a table without a span: full
    return static_cast<float>(points - low) / static_cast<float>(high - low);
}

void HOPreviewWindowController::SetUpStars(StarsWidget& stars, int points) { stars.ShowStarsForPoints(points); }

void HOPreviewWindowController::SetUpProgress() {
    auto* launcher = UniversalController::Instance();
    const int points = launcher->GetCurrentSkillPoints();
    const int high = launcher->GetHighSkillPoints(points);
    const float p = StarFilling(points);
    // A filling of 0.25 reads "25%". The text is held within 0 to 100, while the bar below gets
    // the fraction as computed.
    SetText(Points.Get(this), std::to_string(std::clamp(engine::mathf::RoundToInt(p * 100.f), 0, 100)) + "%");
    // The pattern receives the points, the next threshold and the distance to it: 150 points below
    // a threshold of 300 pass 150, 300 and 150.
    SetText(levelPopupLabel.Get(this),
            engine::str::FormatIndexed(Localized("ID_Text_PreviewWindow_LevelPopup"),
                                       {std::to_string(points), std::to_string(high), std::to_string(high - points)}));
    if (auto* bar = PointsProgressBar.Get(this)) bar->SetValue(p);
    if (auto* stars = Stars.Get(this)) stars->ShowStarsForPoints(points);
}

void HOPreviewWindowController::SetUpSkillLevel() {
    const auto level = UniversalController::Instance()->GetCurrentLocationLevel();
    if (!level) return;  // the template's texts stay
    // Name and description are handled apart: an empty id leaves only its own widget as the
    // template has it.
    if (!level->LevelNameID.empty()) SetText(SkillLevel.Get(this), Localized(level->LevelNameID));
    if (auto* tip = Question.Get(this); tip && !level->LevelDescriptionID.empty()) tip->Init(level->LevelDescriptionID);
}

void HOPreviewWindowController::SetUpRewards() {
    if (!UniversalController::Instance()->GetCurrentLocationLevel()) return;
    SetText(Coins.Get(this), "x" + std::to_string(LocationModel->CoinsReward()));
    SetText(XP.Get(this), "x" + std::to_string(LocationModel->XPReward()));
    const auto* m = Modifiers();
    // A factor of 1, or no player, empties the bonus text, so a bonus label left from the template
    // does not show.
    SetText(coinsBonus.Get(this), BonusText(m ? m->HOCoinsReward : 1.f, "(+{0}%)"));
    SetText(xpBonus.Get(this), BonusText(m ? m->HOXPReward : 1.f, "(+{0}%)"));
}

// Works in two passes: first the distinct items of PossibleSlots in slot order, then, if quests
// want some of them, those are brought to the front and may be mixed among the shown places.
std::vector<HOPreviewWindowController::ItemPtr> HOPreviewWindowController::SlotCandidates() {
    std::vector<ItemPtr> list;
    if (!LocationData) return list;
    const auto& items = LocationData->ContainingItems;
    for (const int index : LocationData->PossibleSlots) {
        if (index < 0 || index >= static_cast<int>(items.size())) {
            engine::Debug::LogWarning("HO/PreviewWindow: slot index " + std::to_string(index) + " of " +
                                      LocationModel->Name() + " is outside its items; skipped");
            continue;
        }
        const auto& record = items[std::size_t(index)];
        // Empty records and repeats are dropped: slots 2, 5, 2 give the items 2 and 5 once each,
        // in that order.
        if (record && std::find(list.begin(), list.end(), record) == list.end()) list.push_back(record);
    }
    const auto wanted = PreviewHooks::questWantedItems();
    if (wanted.empty() || list.empty()) return list;
    // n is how many of the candidates can be on show. Dropped slots only make the list shorter, so
    // in effect it is the smaller of the list's size and MaxShownSlots.
    const int n = std::clamp(static_cast<int>(list.size()), 0,
                             std::min(MaxShownSlots, static_cast<int>(LocationData->PossibleSlots.size())));
    int front = 0;
    for (const auto& quest : wanted)
        for (const auto& name : quest) {
            const auto it =
                std::find_if(list.begin(), list.end(), [&](const ItemPtr& i) { return i->ItemName == name; });
            if (it == list.end()) continue;
            // Each wanted item found trades places with the one at front. With A B C D and the
            // wishes C, A, the list goes to C B A D and then to C A B D, and front ends at 2. A
            // name wanted by several quests counts each time, so front can pass the end of the
            // list; the test keeps the swap inside it.
            if (front < static_cast<int>(list.size())) std::iter_swap(it, list.begin() + front);
            ++front;
        }
    // The shuffle runs only when front lies strictly between 0 and n: with n at 4, a front of 1 to
    // 3 mixes the shown places, while 0 or 4 leaves the order as it is.
    if (front > 0 && front < n)
        for (int a = 0; a < n; ++a) std::swap(list[std::size_t(a)], list[std::size_t(Randomizer::GetRandValue(0, n))]);
    return list;
}

void HOPreviewWindowController::SetUpSlots() {
    // Stored before the link is tried, so shownSlots_ is filled even if the list control cannot be
    // loaded.
    shownSlots_ = SlotCandidates();
    auto* link = ItemsListLink.Get(this);
    if (!link || !link->Link()) return;
    auto* control = link->LoadedControl();
    if (auto* grid = control ? control->gameObject()->GetComponentInChildren<engine::ui::UIGrid>(true) : nullptr) {
        // The width has to be set before Reposition, which lays the cells out with it.
        grid->cellWidth = SlotCellWidth;
        grid->Reposition();
    }
    PreviewHooks::initItemsList(this, control, shownSlots_);
}

void HOPreviewWindowController::SetUpModes() {
    const auto names = UniversalController::Instance()->GetCurrentModesIcons();
    std::string description = Localized("ID_Text_PreviewWindow_Description");
    // Icons of an earlier call go first, so calling this again does not add a second set. Each is
    // switched off before it is destroyed and so disappears at once.
    for (auto& icon : modes)
        if (auto* go = icon.Get()) {
            go->SetActive(false);
            engine::GameObject::Destroy(go);
        }
    modes.clear();
    auto* tpl = TemplateMode.Get(this);
    auto* grid = ModeGrid.Get(this);
    if (tpl && grid) {
        // Copies take over the active state of their source, so the template is on only while it
        // is copied and goes off again before the grid is laid out.
        tpl->gameObject()->SetActive(true);
        for (std::size_t k = 0; k < names.size(); ++k) {
            auto* copy = engine::GameObject::Instantiate(tpl->gameObject(), grid->transform());
            modes.emplace_back(copy);
            copy->transform()->SetLocalScale({1, 1, 1});
            copy->transform()->SetLocalPosition({});
            if (auto* button = copy->GetComponent<HOPreviewWindowModeButton>()) button->Init(names[k]);
            bool exists = false;
            const std::string tip =
                LocalizationManager::TryGetLocalizedString(TipQuestion::Prefix + names[k], exists, false);
            // A mode without a tip text still gets its icon but adds nothing here. For two modes
            // with the tips "A" and "B", the description gains " A" and then ", B".
            if (exists) description += std::string(k == 0 ? "" : ",") + " " + tip;
        }
        tpl->gameObject()->SetActive(false);
        grid->Reposition();
    }
    // Set outside the block above, so without a template or a grid the plain description still
    // appears, only without tips.
    SetText(Descrition.Get(this), description);
}

int HOPreviewWindowController::GetEnergyCost() const {
    return UniversalController::GetLocationEnergyCost(LocationModel);
}

void HOPreviewWindowController::Modifiers_OnCoefficientsChanged() {
    // IsCached_Completed compares the player's energy with this stored price and Spend deducts it,
    // so the label and the charge come from one value.
    energyPrice = GetEnergyCost();
    SetText(energyCost.Get(this), "- " + std::to_string(energyPrice));
    const auto* m = Modifiers();
    SetText(energyBonus.Get(this), BonusText(m ? m->EnergyPrice : 1.f, "({0}%)"));
}

// ---- start sequence

void HOPreviewWindowController::SetEnterEnabled(bool enabled) {
    if (auto* button = enterButton.Get(this)) button->SetIsEnabled(enabled);
}

void HOPreviewWindowController::StartScene() {
    // spending_ is set once the payment begins and is not cleared here, so a second click or the
    // delayed call after a download cannot start another payment.
    if (!LocationModel || spending_) return;
    // A mini-game skips the bundle query and counts as cached. Game types other than HO, or an
    // empty level name, end on the next line without any effect.
    if (LocationModel->GameType == ::GameType::MiniGame) return IsCached_Completed(true);
    if (LocationModel->GameType != ::GameType::HO || levelName.empty()) return;
    // The button stays off while the answer is pending, so a second query cannot be started from
    // it; IsCached_Completed turns it on again.
    SetEnterEnabled(false);
    std::weak_ptr<int> alive = alive_;
    engine::Ref<HOPreviewWindowController> self(this);
    AssetBundlesManager::Instance().IsCached(levelName, [alive, self](const std::string&, bool cached) {
        if (auto* w = alive.lock() ? self.Get() : nullptr) w->IsCached_Completed(cached);
    });
}

void HOPreviewWindowController::IsCached_Completed(bool cached) {
    // Turned on before any branch, so the ways out for low energy, no network or a download leave
    // a usable button. Only the paying branch turns it off again.
    SetEnterEnabled(true);
    if (cached) {
        // Energy equal to the price is enough: 5 against a price of 5 passes, 4 does not. Without
        // a player model the check is skipped.
        if (PlayerInfoModel && PlayerInfoModel->Energy() < energyPrice) {
            if (!PreviewHooks::showLowEnergy(this))
                engine::Debug::LogWarning("HO/PreviewWindow: too little energy for " + LocationModel->Name());
            return;
        }
        auto* launcher = UniversalController::Instance();
        // LaunchScene is not told which location to start, so one has to be mounted by then; a
        // location that is already mounted is kept.
        if (!launcher->CurrentLocationModel()) launcher->MountLocationAndSectorModelByLocationModel(LocationModel);
        // Both are set before the hook is called, so they hold even if it calls back at once. The
        // energy is taken only in Spend: if the window goes before the callback, nothing is
        // charged.
        spending_ = true;
        SetEnterEnabled(false);
        engine::Ref<HOPreviewWindowController> self(this);
        std::weak_ptr<int> alive = alive_;
        PreviewHooks::showEnergyConsuming(energyPad.Get(), energyPrice, [self, alive] {
            if (auto* w = alive.lock() ? self.Get() : nullptr) w->Spend();
        });
        return;
    }
    // The bundle is not cached, so without a network it cannot be fetched, and the player is told
    // so instead.
    if (!Reachable()) return PreviewHooks::showNoInternet(this);
    if (assetsLoadingProgressView) return;  // its download is still running
    auto* windows = InstancesManager::WindowsManager();
    auto ref = windows ? windows->CreateWindow<AssetsLoadingProgressView>(
                             this, std::make_shared<AssetsLoadingProgressStarter>(levelName))
                       : nullptr;
    auto* download = ref ? ref->View() : nullptr;
    if (!download) return;
    assetsLoadingProgressView = download;
    // Whatever the outcome, the handler detaches and forgets the download, so after a failure the
    // enter button can start a new one. After a success StartScene runs a second later and asks
    // the cache again, so payment still depends on the bundle being found there.
    downloadDone_ = download->OnComplete.Add([this](bool succeeded) {
        if (auto* d = assetsLoadingProgressView.Get()) d->OnComplete.Remove(downloadDone_);
        assetsLoadingProgressView = nullptr;
        downloadDone_ = {};
        if (!succeeded) return;
        // This delayed call is not bound to the window's object, unlike those in Unlock, so the
        // reference has to be tested when it fires.
        engine::Ref<HOPreviewWindowController> self(this);
        engine::TweenEngine::delayedCall(
            [self] {
                if (auto* w = self.Get()) w->StartScene();
            },
            1);
    });
    // Shown only after the handler is attached, so a completion reported during Show is not
    // missed.
    download->Show();
}

void HOPreviewWindowController::Spend() {
    // The old amount is kept for a failed launch: 20 with a price of 5 goes to 15, and back to 20
    // if the scene does not start. The window closes in both cases.
    const int before = PlayerInfoModel ? PlayerInfoModel->Energy() : 0;
    if (PlayerInfoModel) PlayerInfoModel->SetEnergy(before - energyPrice);
    if (!UniversalController::Instance()->LaunchScene(false)) {
        engine::Debug::LogError("Launching scene failed: " + LocationModel->Name());
        // No play follows: the energy it took goes back.
        if (PlayerInfoModel) PlayerInfoModel->SetEnergy(before);
    }
    Close();
}

// ---- panes and popup

engine::ui::UIPanel* HOPreviewWindowController::PreviewPanel() const {
    // Null if the pane is missing or carries no panel of its own; callers test for it.
    auto* pane = previewWindow.Get(this);
    return pane ? pane->GetComponent<engine::ui::UIPanel>() : nullptr;
}

engine::ui::UIPanel* HOPreviewWindowController::UnlockPanel() const {
    auto* pane = unlockLocationWindow.Get(this);
    return pane ? pane->GetComponent<engine::ui::UIPanel>() : nullptr;
}

void HOPreviewWindowController::Unlock() {
    auto* pane = previewWindow.Get(this);
    // Alpha goes to 0 before the pane is activated, so it does not flash at full strength. The two
    // panes then cross-fade: at v = 0.25 the preview stands at 0.25 and the unlock pane at 0.75.
    if (auto* panel = PreviewPanel()) panel->SetAlpha(0);
    if (pane) pane->SetActive(true);
    engine::Ref<HOPreviewWindowController> self(this);
    engine::TweenEngine::value(gameObject(), 0.f, 1.f, UnlockFadeSeconds).setOnUpdate([self](float v) {
        auto* w = self.Get();
        if (!w) return;
        if (auto* p = w->PreviewPanel()) p->SetAlpha(v);
        if (auto* u = w->UnlockPanel()) u->SetAlpha(1 - v);
    });
    // An alpha of 0 only hides the unlock pane; after the length of the fade it is also switched
    // off.
    engine::TweenEngine::delayedCall(gameObject(), UnlockFadeSeconds, [self] {
        if (auto* w = self.Get())
            if (auto* unlock = w->unlockLocationWindow.Get(w)) unlock->SetActive(false);
    });
}

// Init's press handler calls this when the bar is pressed and the next method when it is released,
// so the popup stays up while the bar is held.
void HOPreviewWindowController::OnProgressBarStartClick() { levelpopup::Show(*this); }

void HOPreviewWindowController::OnProgressBarEndClick() { levelpopup::Fade(*this, PopupFadeSeconds, false); }

void HOPreviewWindowController::Describe(engine::Schema<HOPreviewWindowController>& s) {
    // The base window's fields are registered as well. Models, prices, connections and the loaded
    // picture are not listed, as they are set at run time.
    s.Base<QMViewController>()
        .Field("Title", &HOPreviewWindowController::Title)
        .Field("Picture", &HOPreviewWindowController::Picture)
        .Field("Descrition", &HOPreviewWindowController::Descrition)
        .Field("Stars", &HOPreviewWindowController::Stars)
        .Field("Points", &HOPreviewWindowController::Points)
        .Field("PointsProgressBar", &HOPreviewWindowController::PointsProgressBar)
        .Field("SkillLevel", &HOPreviewWindowController::SkillLevel)
        .Field("Question", &HOPreviewWindowController::Question)
        .Field("Coins", &HOPreviewWindowController::Coins)
        .Field("coinsBonus", &HOPreviewWindowController::coinsBonus)
        .Field("XP", &HOPreviewWindowController::XP)
        .Field("xpBonus", &HOPreviewWindowController::xpBonus)
        .Field("ItemsListLink", &HOPreviewWindowController::ItemsListLink)
        .Field("ModeGrid", &HOPreviewWindowController::ModeGrid)
        .Field("TemplateMode", &HOPreviewWindowController::TemplateMode)
        .Field("unlockLocationWindow", &HOPreviewWindowController::unlockLocationWindow)
        .Field("previewWindow", &HOPreviewWindowController::previewWindow)
        .Field("energyCost", &HOPreviewWindowController::energyCost)
        .Field("energyBonus", &HOPreviewWindowController::energyBonus)
        .Field("enterButton", &HOPreviewWindowController::enterButton)
        .Field("topList", &HOPreviewWindowController::topList)
        .Field("itemOfferPanel", &HOPreviewWindowController::itemOfferPanel)
        .Field("levelPopupPanel", &HOPreviewWindowController::levelPopupPanel)
        .Field("levelPopupLabel", &HOPreviewWindowController::levelPopupLabel);
}
