/*
 * Takes a numbered gallery of the game's screens by driving the real game from start-up through
 * the town, its windows, the plays and the mini-games. Tick first finishes what an earlier frame
 * began (the copy without labels, the labels' return, a finger's lift) and then calls the current
 * step, whose waits are counted in frames_. Shot writes the picture and, beside it, data on the
 * labels, dimmed backgrounds and HUD pieces. The first steps follow one another directly; from the
 * preview or quest window on, a step sets its done flag and Finish picks the next one. Most steps
 * begin once the town is back and its windows have settled.
 */
#include "app/autoplay/ScreensTour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "app/autoplay/AutoplaySupport.h"
#include "app/autoplay/UseItemAutoplay.h"
#include "app/autoplay/minigames/BingoAutoplay.h"
#include "app/autoplay/minigames/FlowAutoplay.h"
#include "app/autoplay/minigames/MahjongAutoplay.h"
#include "app/autoplay/minigames/PairsAutoplay.h"
#include "app/autoplay/minigames/PuzzleAutoplay.h"
#include "app/autoplay/minigames/WordsAutoplay.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/state/CurrentGameState.h"
#include "core/text/Randomizer.h"
#include "gui/common/PlayButtonViewController.h"
#include "gui/town/MainInterfaceViewController.h"
#include "gui/town/TownInterfaceHooks.h"
#include "gui/tutorial/TutorialArrow.h"
#include "gui/tutorial/TutorialMessage.h"
#include "gui/windows/ViewController.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOConstructor.h"
#include "ho/HOData.h"
#include "ho/HOGame.h"
#include "ho/LocationModel.h"
#include "ho/launch/UniversalController.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "ho_ui/hud/HOScoreProgressPadController.h"
#include "ho_ui/pause/HOPauseTapWindowController.h"
#include "ho_ui/windows/HOCompleteWindowTopListItem.h"
#include "ho_ui/windows/HOPreviewWindowController.h"
#include "ho_ui/windows/HOTopListWindowController.h"
#include "inventory/window/CollectionsView.h"
#include "minigames/bingo/Ball.h"
#include "minigames/bingo/BingoGame.h"
#include "minigames/bingo/Card.h"
#include "minigames/flow/FlowGame.h"
#include "minigames/mahjong/MahjongGame.h"
#include "minigames/mahjong/TileVision.h"
#include "minigames/memorycards/Board.h"
#include "minigames/memorycards/Card.h"
#include "minigames/memorycards/MemoryCardsGame.h"
#include "minigames/pairs/PairsGame.h"
#include "minigames/pairs/PairsGameInfo.h"
#include "minigames/puzzle/PuzzleGame.h"
#include "minigames/scratchcard/Cell.h"
#include "minigames/scratchcard/ScratchCardView.h"
#include "minigames/scratchcard/SlotReelsWindow.h"
#include "minigames/words/WordsGame.h"
#include "online/PromocodeViewController.h"
#include "online/PromocodeWindowStarter.h"
#include "online/StartUpScene.h"
#include "online/dialogs/GDPRView.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/scenes/Input.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/UITools.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIInput.h"
#include "player/GameController.h"
#include "player/InventoryModel.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/StartUpWindows.h"
#include "player/items/IItemInfo.h"
#include "player/products/ProductsManager.h"
#include "quests/DiaryStarter.h"
#include "quests/QuestsTimeEndController.h"
#include "quests/diary/DiaryView.h"
#include "quests/ui/ItemGuideHooks.h"
#include "quests/ui/QuestItem.h"
#include "quests/ui/QuestWindowStarter.h"
#include "quests/ui/QuestsList.h"
#include "scene/SceneLayersManager.h"
#include "social/friends/FriendPosition.h"
#include "social/friends/FriendsList.h"
#include "social/friends/FriendsStarter.h"
#include "social/friends/FriendsView.h"
#include "social/friends/InviteFriends.h"
#include "social/friends/ProfileWindow.h"
#include "social/guilds/GuildStarter.h"
#include "social/guilds/GuildTabs.h"
#include "store/avatar/AvatarShop.h"
#include "store/bank/BankViewController.h"
#include "store/offers/ImmediateBuyOfferViewController.h"
#include "store/offers/SmartOfferPadItem.h"
#include "store/offers/SmartOfferViewController.h"
#include "store/offers/SmartOffersController.h"
#include "town/airships/AirshipController.h"
#include "town/airships/Airshiper.h"
#include "town/avatar/AvatarSelectorViewController.h"
#include "town/map/MapController.h"
#include "town/map/MapMiracle.h"
#include "town/miracles/BuildMiracleViewController.h"
#include "town/npc/NPCData.h"
#include "town/npc/NPCModel.h"
#include "town/npc/summon/MonsterSummonViewController.h"
#include "town/rooms/ItemShopView.h"
#include "town/rooms/PlayerRoomController.h"
#include "town/rooms/hud/PlayerRoomView.h"
#include "town/rooms/scene/PlayerRoom.h"

namespace {

// Null until the instances container exists, so steps can ask from the first frame on.
WindowsManager* Windows() { return InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr; }

using autoplay::VisibleWindow;

// No window is opening or closing.
bool WindowsSettled() {
    // With no manager yet the answer is false, so a caller waits instead of picturing a screen
    // that is still loading.
    auto* windows = Windows();
    if (!windows) return false;
    for (auto* w : windows->GetAllWindows())
        if (w->State() == ViewController::WindowState::Showing || w->State() == ViewController::WindowState::Hiding)
            return false;
    return true;
}

// The play modes pictured after the location's own (the first play): one of each scene modifier.
struct Mode {
    // The name becomes the picture's file name, and make builds the game of that mode. A null make
    // leaves the location's own mode alone.
    const char* name;
    std::function<std::shared_ptr<HOConstructor::Game>()> make;
};
const std::vector<Mode>& Modes() {
    using A = HOConstructor::Anomaly;
    // Gives back a maker and not a game, so the game is created when its play starts and not when
    // the table is built.
    static const auto classicWith = [](A a) {
        return [a] {
            auto game = HOConstructor::CreateClassicGame();
            game->AddAnomaly(a);
            return game;
        };
    };
    // The order matters: entry 0 is the play that also gives the find, pause and complete
    // pictures, and the later entries give one picture of their mode.
    static const std::vector<Mode> modes{{"play", nullptr},
                                         {"play-mirror", classicWith(A::Mirror)},
                                         {"play-night", classicWith(A::Night)},
                                         {"play-fog", classicWith(A::WanderingFog)},
                                         {"play-falling-letters", classicWith(A::TextCrazy)},
                                         {"play-silhouette",
                                          [] {
                                              auto game = HOConstructor::CreateClassicGame();
                                              game->SetPictureMode();
                                              return game;
                                          }},
                                         {"play-differences", [] { return HOConstructor::CreateDiffGame(); }},
                                         {"play-morph", [] { return HOConstructor::CreateMorphGame(); }}};
    return modes;
}

// The hooks are tested before they are called, as either may be unset; a window is then taken as
// no pad of that kind.
bool IsPad(ViewController* w) {
    return (TownInterfaceHooks::isResourcesPad && TownInterfaceHooks::isResourcesPad(w)) ||
           (TownInterfaceHooks::isEnergyPad && TownInterfaceHooks::isEnergyPad(w));
}

// The main interface's button of that field name.
engine::GameObject* TownButton(MainInterfaceViewController& main, const std::string& name) {
    using M = MainInterfaceViewController;
    // Pairs a field's name with a pointer to that member, so the tour can keep its list of buttons
    // as plain text. The names have to match the entries of buttons_ letter for letter; a name
    // found nowhere gives null, which Press turns down.
    for (auto [field, ref] : {std::pair{"shopButton", &M::shopButton},
                              {"guildMessagesButton", &M::guildMessagesButton},
                              {"friendsButton", &M::friendsButton},
                              {"dailyQuestsButton", &M::dailyQuestsButton},
                              {"guildsButton", &M::guildsButton},
                              {"leadeboardButton", &M::leadeboardButton},
                              {"avatarButton", &M::avatarButton},
                              {"optionsButton", &M::optionsButton}})
        if (name == field) return (main.*ref).Get(&main);
    // These two fields hold components and not game objects, so they cannot stand in the table
    // above and are resolved one by one.
    if (name == "inventoryButton")
        if (auto* w = main.inventoryButton.Get(&main)) return w->gameObject();
    if (name == "playerName")
        if (auto* l = main.playerName.Get(&main)) return l->gameObject();
    return nullptr;
}

}  // namespace

ScreensTour::ScreensTour(std::string folder, std::string location, bool templates)
    : folder_(std::move(folder)), location_(std::move(location)), templates_(templates) {
    // The offer's picture shows a purchase begun: the gallery's game places no real order.
    ProductsManager::PicturesOnly = true;
    // The main interface's buttons in the order they are pressed; a button hidden at the player's level is
    // passed by. The avatar button leads to the dressing room, a scene of its own pictured at the tour's end.
    buttons_ = {"shopButton",       "guildMessagesButton", "friendsButton", "dailyQuestsButton", "guildsButton",
                "leadeboardButton", "inventoryButton",     "optionsButton", "playerName"};
    // Each screen is taken at its moment of the story: the plays start directly, without the map's taps.
    autoplay::startFromTheMap = false;
}

// The flag is shared with the other autoplays, so it is put back for plays started after the tour.
ScreensTour::~ScreensTour() { autoplay::startFromTheMap = true; }

void ScreensTour::Shot(const std::string& name) {
    char prefix[16];
    // The number is the count of pictures so far plus one, padded to two digits: the first is
    // "01-startup", the twelfth starts with "12-". A step that skips its picture uses up no
    // number, so the pictures after it move down by one.
    std::snprintf(prefix, sizeof prefix, "%02d-", written_ + 1);
    const std::string path = folder_ + "/" + prefix + name + ".png";
    engine::ScreenCapture::CaptureScreenshot(path);
    ++written_;
    engine::Debug::Log("Screens: " + std::string(prefix) + name);
    // The labels are read on the frame of the picture, so that their boxes and texts describe what
    // it shows. The call also arms the second, label-free picture under the same number in the
    // labels folder.
    WriteLabels(folder_ + "/labels/" + prefix + name);
}

namespace {

nlohmann::json Rgba(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// The camera that draws objects of `layer`, the one drawn last when several do.
engine::Camera* CameraFor(int layer) {
    // A camera counts when its mask has the layer's bit: layer 5 is tested with 1 << 5, which is
    // 32. Among several the greatest depth wins, and at equal depth the later in the list, because
    // of >=. Null means that nothing draws the layer, and callers leave the object out.
    engine::Camera* best = nullptr;
    for (auto* cam : engine::Camera::allCameras())
        if ((cam->cullingMask() & (1 << layer)) && (!best || cam->depth() >= best->depth())) best = cam;
    return best;
}

}  // namespace

void ScreensTour::WriteLabels(const std::string& stem) {
    // Made for every picture, since the files written below go into this folder.
    engine::files::CreateDirectories(folder_ + "/labels");
    const int height = engine::Application::Current() ? engine::Application::Current()->device().screenHeight : 0;
    nlohmann::json labels = nlohmann::json::array();
    // The list is built anew for the picture being described; Tick disables and restores exactly
    // what is collected here.
    hidden_.clear();
    for (auto* panel : engine::ui::UIPanel::list()) {
        if (!panel->gameObject()->activeInHierarchy()) continue;
        for (auto* widget : panel->widgets()) {
            auto* label = dynamic_cast<engine::ui::UILabel*>(widget);
            // A label that cannot be seen is left out: switched off, inactive, nearly transparent
            // (below 0.05) or empty. As every label kept is enabled at this point, RestoreLabels
            // can enable them all without remembering an earlier state.
            if (!label || !label->enabled() || !label->gameObject()->activeInHierarchy() ||
                label->finalAlpha() < 0.05f || label->processedText().empty())
                continue;
            auto* cam = CameraFor(label->gameObject()->layer());
            // Without a camera there is no screen box to give, so the label gets no entry and is
            // not hidden for the bare picture either.
            if (!cam) continue;
            // A scrolled-away entry of a list is not drawn; one at the list's edge is cut by the list, not by
            // its own box.
            const bool clipped = panel->hasCumulativeClipping();
            if (clipped && !panel->IsVisible(label)) continue;
            const auto corners = label->worldCorners();
            // Two opposite corners are enough for an upright box. The minimum and maximum below
            // make the order of the two corners irrelevant.
            const auto lo = cam->WorldToScreenPoint(corners[0]), hi = cam->WorldToScreenPoint(corners[2]);
            using L = engine::ui::UILabel;
            // Screen points count upwards from the bottom, so y is turned over with the height. On
            // a screen 720 high, corners at y 600 and 650 give a top of 720 - 650 = 70 and a
            // bottom of 720 - 600 = 120.
            nlohmann::json entry{{"text", label->processedText()},
                                 {"path", label->gameObject()->name()},
                                 // Pixels from the top-left corner, as the pictures count them.
                                 {"box",
                                  {std::min(lo.x, hi.x), height - std::max(lo.y, hi.y), std::max(lo.x, hi.x),
                                   height - std::min(lo.y, hi.y)}},
                                 {"color", Rgba(label->color())},
                                 {"alpha", label->finalAlpha()},
                                 // False when its box cut the text (clamped lines, a line past its width).
                                 {"fits", label->fits()}};
            // Texts in no language of the game's: a leaderboard row's name (the player's own, in whatever script
            // they wrote it) and the backend's player id.
            bool verbatim = label->gameObject()->name() == "PlayerId";
            // Being inside such a row is not enough: the label has to be the very one held in the
            // row's Name field, so other texts of the row stay unmarked. The checks below work in
            // the same way.
            if (auto* row = label->gameObject()->GetComponentInParent<HOCompleteWindowTopListItem>();
                row && row->Name.Get(row) == label)
                verbatim = true;
            // A friend row's and a profile's name, and an invite code: the players' own texts.
            if (auto* row = label->gameObject()->GetComponentInParent<FriendPosition>();
                row && row->nameLabel.Get(row) == label)
                verbatim = true;
            // The lookup goes up the parents, so it finds the profile however deep the label sits,
            // and gives null for labels elsewhere.
            if (auto* profile = label->gameObject()->GetComponentInParent<ProfileViewController>();
                profile && profile->nameLabel.Get(profile) == label)
                verbatim = true;
            if (auto* invite = label->gameObject()->GetComponentInParent<InviteFriends>();
                invite && invite->code.Get(invite) == label)
                verbatim = true;
            // A promo code as the player typed it.
            if (auto* promo = label->gameObject()->GetComponentInParent<PromocodeViewController>();
                promo && label->gameObject()->GetComponentInParent<engine::ui::UIInput>() &&
                label->gameObject()->GetComponentInParent<engine::ui::UIInput>() == promo->PromoInput.Get(promo))
                verbatim = true;
            // A guild's name and language as its founder and the server gave them.
            if (auto* row = label->gameObject()->GetComponentInParent<JoinGuildLine>();
                row && (row->guildNameLabel.Get(row) == label || row->languageLabel.Get(row) == label))
                verbatim = true;
            // The settings card holds the same two texts in fields of its own, so it needs its own
            // test beside the list's row.
            if (auto* card = label->gameObject()->GetComponentInParent<GuildSettingsTab>();
                card && (card->guildNameLabel.Get(card) == label || card->languageLabel.Get(card) == label))
                verbatim = true;
            // The bingo columns' letters on the cards and the balls, the same in every language.
            if (label->gameObject()->name().starts_with("Letter") &&
                (label->gameObject()->GetComponentInParent<MiniGames::Bingo::Card>() ||
                 label->gameObject()->GetComponentInParent<MiniGames::Bingo::Ball>()))
                verbatim = true;
            // The optional keys are written only when they apply, so a reader of the file has to
            // take a missing key as false or none.
            if (verbatim) entry["verbatim"] = true;
            if (clipped) entry["clipped"] = true;
            if (label->applyGradient) entry["gradient"] = {Rgba(label->gradientTop), Rgba(label->gradientBottom)};
            if (label->outlineStyle != L::OutlineStyle::None)
                entry["outline"] = {{"color", Rgba(label->outlineColor)},
                                    {"distance", {label->outlineDistance.x, label->outlineDistance.y}}};
            if (label->shadowStyle != L::ShadowStyle::None)
                entry["shadow"] = {{"color", Rgba(label->shadowColor)},
                                   {"distance", {label->shadowDistance.x, label->shadowDistance.y}}};
            labels.push_back(std::move(entry));
            // Kept as a reference and not as a bare pointer, because the label is used again one
            // and two frames later, when its window may have gone.
            hidden_.emplace_back(label);
        }
    }
    engine::files::WriteAtomic(stem + ".json", labels.dump(1), nullptr, false);
    // The dimmed backgrounds of the windows on screen: each should cover the whole screen.
    nlohmann::json dims = nlohmann::json::array();
    // Windows that are still opening or closing are included, since anything not hidden is listed.
    // A background that is inactive or below 0.05 alpha has no camera chosen for it and is passed
    // by.
    for (auto* window : OpenWindows()) {
        auto* dim = window->Background();
        auto* cam = dim && dim->gameObject()->activeInHierarchy() && dim->finalAlpha() >= 0.05f
                        ? CameraFor(dim->gameObject()->layer())
                        : nullptr;
        if (!cam) continue;
        const auto corners = dim->worldCorners();
        const auto lo = cam->WorldToScreenPoint(corners[0]), hi = cam->WorldToScreenPoint(corners[2]);
        dims.push_back({{"window", window->gameObject()->name()},
                        {"box",
                         {std::min(lo.x, hi.x), height - std::max(lo.y, hi.y), std::max(lo.x, hi.x),
                          height - std::min(lo.y, hi.y)}}});
    }
    engine::files::WriteAtomic(stem + ".dims.json", dims.dump(1), nullptr, false);
    // Arms the next Tick to draw the bare copy. It is set before the return below, so that
    // pictures without a HUD get their bare copy too.
    bareStem_ = stem;
    // A play's HUD strip: the screen box of each of its pieces.
    auto game = play_ ? play_->Playing() : nullptr;
    // play_ is set only during the tour's hidden-object plays, so pictures of windows and
    // mini-games end here without a HUD file.
    auto* hud = game ? game->MainPanelViewController.Get() : nullptr;
    if (!hud) return;
    nlohmann::json pieces = nlohmann::json::array();
    const auto add = [&](const std::string& name, engine::GameObject* go) {
        // The box is that of the first widget found at or below the object. A piece that is
        // absent, inactive or without a widget gets no entry, so the file may list fewer pieces
        // than the HUD has fields.
        auto* widget = go && go->activeInHierarchy() ? go->GetComponentInChildren<engine::ui::UIWidget>() : nullptr;
        auto* cam = widget ? CameraFor(go->layer()) : nullptr;
        if (!cam) return;
        const auto corners = widget->worldCorners();
        const auto lo = cam->WorldToScreenPoint(corners[0]), hi = cam->WorldToScreenPoint(corners[2]);
        pieces.push_back({{"name", name},
                          {"box",
                           {std::min(lo.x, hi.x), height - std::max(lo.y, hi.y), std::max(lo.x, hi.x),
                            height - std::min(lo.y, hi.y)}}});
    };
    if (auto* timer = hud->TimerBackground.Get(hud)) add("Timer", timer->gameObject());
    add("PauseButton", hud->PauseButton.Get(hud));
    add("ExitButton", hud->ExitButton.Get(hud));
    for (const auto& e : hud->HintElements)
        if (auto* button = e.Get()) add(button->gameObject()->name(), button->gameObject());
    if (auto* pad = hud->ScorePad()) add("ScorePad", pad->gameObject());
    engine::files::WriteAtomic(stem + ".hud.json", pieces.dump(1), nullptr, false);
}

void ScreensTour::RestoreLabels() {
    // A label that has gone since the picture is passed by. Emptying the list is what lets Tick go
    // on: as long as it holds something, Tick comes back here instead of running a step.
    for (auto& label : hidden_)
        if (auto* l = label.Get()) l->SetEnabled(true);
    hidden_.clear();
}

// Puts the finger down at the target's position and leaves the lift to a later Tick, so a caller
// must not expect any effect yet. False means that nothing was touched: no target, no interface
// camera, or a target that is not active.
bool ScreensTour::Press(engine::GameObject* target) {
    auto* layers = InstancesManager::SceneLayersManager();
    auto* gui = layers ? layers->InterfaceLayer() : nullptr;
    auto* cam = gui ? gui->GetMainCamera() : nullptr;
    if (!target || !cam || !target->activeInHierarchy()) return false;
    const auto p = cam->WorldToScreenPoint(target->transform()->position());
    // The point is stored because the lift has to come at the place where the finger went down,
    // even if the target moves meanwhile.
    finger_ = {p.x, p.y};
    engine::Input::InjectTouch(0, finger_, engine::TouchPhase::Began);
    lifting_ = true;
    return true;
}

std::set<ViewController*> ScreensTour::OpenWindows() const {
    std::set<ViewController*> out;
    if (auto* windows = Windows())
        for (auto* w : windows->GetAllWindows())
            if (w->State() != ViewController::WindowState::Hidden) out.insert(w);
    // Windows that are showing or hiding count as open, so a window that is still closing stays in
    // the set until it is hidden.
    return out;
}

void ScreensTour::Tick() {
    // One seed for every gallery, so that the same build draws the same pictures: the core object seeds from
    // the clock when the first scene loads.
    if (!seeded_) {
        Randomizer::InitState(kSeed);
        seeded_ = true;
    }
    // The frame after a picture is drawn again without its labels; the one after that has them back.
    if (!bareStem_.empty()) {
        // The labels are switched off and the picture is asked for on the same Tick, and the
        // return keeps every step still, so the screen differs from the first picture as little as
        // possible.
        for (auto& label : hidden_)
            if (auto* l = label.Get()) l->SetEnabled(false);
        engine::ScreenCapture::CaptureScreenshot(bareStem_ + ".png");
        // Cleared at once, so that the next Tick takes the branch below and brings the labels
        // back.
        bareStem_.clear();
        return;
    }
    if (!hidden_.empty()) {
        RestoreLabels();
        return;
    }
    if (lifting_) {
        // The lift is a Tick of its own. When a step takes a picture and presses on the same Tick,
        // the bare copy and the labels' return come first, so the finger stays down a little
        // longer.
        engine::Input::InjectTouch(0, finger_, engine::TouchPhase::Ended);
        lifting_ = false;
        return;
    }
    // Ticks spent on the bare copy, on the labels' return or on a lift have returned above and are
    // not counted. A wait of 20 frames after a picture therefore starts once these are over.
    ++frames_;
    switch (step_) {
        case Step::StartUp:
            // A first start's consent view is accepted as a player would; then the play window, once it has
            // settled, and "Play" is pressed.
            if (auto* startUp = engine::GameObject::Find("StartUpRoot")) {
                auto* scene = startUp->GetComponent<StartUpScene>();
                if (auto* consent = scene ? scene->consentView.Get() : nullptr) {
                    engine::Debug::Log("Autoplay: consent accepted");
                    consent->OnAcceptClicked();
                    // While the consent view is there nothing else of the start-up is looked at.
                    break;
                }
            }
            if (auto* play = VisibleWindow<PlayButtonViewController>(); play && WindowsSettled()) {
                // frames_ is zeroed as long as the window is not visible and settled, so this asks
                // for twenty settled frames in a row and not twenty since the start.
                if (frames_ < 20) break;
                Shot("startup");
                // The press comes later, so the window is held by reference and looked up again in
                // the callback; if it has gone by then, nothing is pressed.
                engine::Ref<PlayButtonViewController> window(play);
                InstancesManager::ExecuteMethodDelayed(1, [window] {
                    if (auto* p = window.Get()) p->OnPlayButtonClicked();
                });
                step_ = Step::Avatar;
                frames_ = 0;
            } else {
                frames_ = 0;
            }
            break;
        case Step::Avatar:
            if (auto* selector = VisibleWindow<AvatarSelectorViewController>(); selector && WindowsSettled()) {
                if (frames_ < 20) break;
                // This branch runs again on the following Ticks, while the look is pressed, lifted
                // and the window closes; the flag keeps it to one picture.
                if (!avatarShot_) Shot("avatar");
                avatarShot_ = true;
                // Pressed on one frame and lifted on the next; the window then closes by itself.
                if (!selector->MakingPictures() &&
                    !autoplay::TapAvatarLook(*selector, "Body/Female/" + AvatarSelectorViewController::LookKeywords[1]))
                    selector->ChooseAvatar(static_cast<int>(PlayerInfoModel::AvatarType::Female));
                // Tells a selector that was answered and has closed from one that has not opened
                // yet; both look the same to VisibleWindow.
                avatarTapped_ = true;
            } else if (avatarTapped_ && !VisibleWindow<AvatarSelectorViewController>()) {
                step_ = Step::Town;
                frames_ = 0;
            } else if (HOAutoplay::InTown() && frames_ > 600) {
                // A player who chose before sees no selector.
                step_ = Step::Town;
                frames_ = 0;
            }
            break;
        case Step::Town:
            // The drops and pads settle for two seconds.
            if (!HOAutoplay::InTown() || !WindowsSettled()) frames_ = 0;
            if (frames_ > 120) {
                // frames_ restarts whenever a window moves or the town is not there, so the
                // picture needs more than 120 quiet frames in a row.
                Shot("town");
                step_ = Step::TutorialHole;
                frames_ = 0;
            }
            break;
        case Step::TutorialHole:
            TickTutorialHole();
            break;
        case Step::TownWindows:
            TickTownWindows();
            break;
        case Step::Preview:
            TickPreview();
            break;
        case Step::Plays:
            TickPlays();
            break;
        case Step::QuestWindow:
            TickQuestWindow();
            break;
        case Step::Mahjong:
            TickMahjong();
            break;
        case Step::ScratchCard:
            TickScratchCard();
            break;
        case Step::Diary:
            TickDiary();
            break;
        case Step::Puzzle:
            TickPuzzle();
            break;
        case Step::Flow:
            TickFlow();
            break;
        case Step::Words:
            TickWords();
            break;
        case Step::Pairs:
            TickPairs();
            break;
        case Step::Bingo:
            TickBingo();
            break;
        case Step::Battle:
            TickBattle();
            break;
        case Step::BuyConfirm:
            TickBuyConfirm();
            break;
        case Step::ImmediateBuy:
            TickImmediateBuy();
            break;
        case Step::SmartOffer:
            TickSmartOffer();
            break;
        case Step::SlotReels:
            TickSlotReels();
            break;
        case Step::QuestEnd:
            TickQuestEnd();
            break;
        case Step::Summon:
            TickSummon();
            break;
        case Step::ItemInfo:
            TickItemInfo();
            break;
        case Step::Collections:
            TickCollections();
            break;
        case Step::Guild:
            TickGuild();
            break;
        case Step::Airships:
            TickAirships();
            break;
        case Step::DressingRoom:
            TickDressingRoom();
            break;
        case Step::MiracleBuild:
            TickMiracleBuild();
            break;
        case Step::RoomShop:
            TickRoomShop();
            break;
        case Step::RoomHud:
            TickRoomHud();
            break;
        case Step::PromoCode:
            TickPromoCode();
            break;
        case Step::Friends:
            TickFriends();
            break;
        case Step::Templates:
            TickTemplates();
            break;
        case Step::Done:
            break;
    }
}

void ScreensTour::TickTutorialHole() {
    auto* main = MainInterfaceViewController::Instance();
    // The options button serves as the target the arrow points at; without it the step is skipped
    // with a log line.
    engine::GameObject* target = main ? TownButton(*main, "optionsButton") : nullptr;
    // Every way out of this step goes through here, so the town windows begin with a fresh frame
    // count.
    auto next = [this] {
        step_ = Step::TownWindows;
        frames_ = 0;
    };
    if (!target) {
        engine::Debug::Log("Screens: no options button for the tutorial arrow");
        return next();
    }
    switch (holePhase_) {
        case 0:
            if (!WindowsSettled() || frames_ < 10) return;
            if (!TutorialArrow::ShowObject(target, TutorialArrow::TypeOfDirection::ToRight, false, true, 1.5f, 1.f,
                                           50.f)) {
                engine::Debug::Log("Screens: no tutorial arrow opened");
                return next();
            }
            // Phases: 0 opens the arrow, 1 waits for its window and taps it, 2 lets the darkness
            // close in and takes the picture, 3 waits for the window to go.
            holePhase_ = 1;
            frames_ = 0;
            return;
        case 1: {
            auto* window = TutorialArrowWindow::Open();
            if (!window || window->State() != ViewController::WindowState::Visible || frames_ < 20) return;
            window->OnClick();  // a tap beside the open area closes the darkness in on the button
            holePhase_ = 2;
            frames_ = 0;
            return;
        }
        case 2:
            if (frames_ < 45) return;
            Shot("town-tutorial-hole");
            // Hiding is asked for the same target that was shown. The next phase waits for the
            // window to leave, so that it does not cover the first button of the next step.
            TutorialArrow::HideObject(target);
            holePhase_ = 3;
            frames_ = 0;
            return;
        default:
            // The wait is bounded: after 120 frames the tour goes on even if the arrow's window is
            // still open.
            if (TutorialArrowWindow::Open() && frames_ < 120) return;
            next();
    }
}

void ScreensTour::TickTownWindows() {
    auto* main = MainInterfaceViewController::Instance();
    // The end of the list and a missing main interface both lead on to the plays, so a town
    // without its interface costs the window pictures and not the rest of the tour.
    if (button_ >= buttons_.size() || !main) {
        step_ = Step::Plays;
        frames_ = 0;
        return;
    }
    const std::string& name = buttons_[button_];
    switch (windowPhase_) {
        case WindowPhase::Press: {
            if (!WindowsSettled() || frames_ < 10) return;
            engine::GameObject* target = TownButton(*main, name);
            // Taken before the press, so that any window not in this set can be told to be the
            // press's doing.
            before_ = OpenWindows();
            if (!Press(target)) {
                engine::Debug::Log("Screens: no " + name + " on screen");
                // A button that is absent or hidden is skipped at once; the 180-frame wait below
                // is for buttons that were really pressed.
                ++button_;
                frames_ = 0;
                return;
            }
            windowPhase_ = WindowPhase::WaitOpen;
            frames_ = 0;
            return;
        }
        case WindowPhase::WaitOpen: {
            for (auto* w : OpenWindows())
                // The pads a window opens beside itself are not the window the button opened.
                if (!before_.count(w) && !IsPad(w) && w->State() == ViewController::WindowState::Visible &&
                    WindowsSettled()) {
                    if (frames_ < 20) return;
                    // The file name comes from the window's object and not from the button, so a
                    // button that opens "Shop" gives "town-Shop"; the options window has the fixed
                    // name "options".
                    std::string kind = w->gameObject()->name();
                    Shot(name == "optionsButton" ? "options" : "town-" + kind);
                    // Used only for comparison with the windows then open, so a window destroyed
                    // meanwhile is simply not found and its pointer is not followed.
                    opened_ = w;
                    windowPhase_ = WindowPhase::WaitClosed;
                    frames_ = 0;
                    return;
                }
            if (frames_ > 180) {
                engine::Debug::Log("Screens: " + name + " opened no window");
                windowPhase_ = WindowPhase::Press;
                ++button_;
                frames_ = 0;
            }
            return;
        }
        case WindowPhase::WaitClosed: {
            // The first counted frame after the picture, which falls after the bare copy and the
            // labels' return, so the window is still whole in both pictures.
            if (frames_ == 1) {
                for (auto* w : OpenWindows())
                    if (w == opened_) w->Close();
                return;
            }
            // Counts and not contents are compared: with three windows open before the press, the
            // step goes on once three or fewer are open again, or after 180 frames.
            if (OpenWindows().size() <= before_.size() || frames_ > 180) {
                windowPhase_ = WindowPhase::Press;
                ++button_;
                frames_ = 0;
            }
            return;
        }
    }
}

void ScreensTour::TickPreview() {
    if (!preview_ && !previewShot_) {
        if (!WindowsSettled() || frames_ < 10) return;
        const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
        const auto location = state ? state->GetModel<LocationModel>(location_) : nullptr;
        // Opened straight from the location's model, so the map is not tapped. A missing state or
        // location gives no window and ends the step through Finish.
        preview_ = location ? HOPreviewWindowController::ShowPreviewWindow(location) : nullptr;
        if (!preview_) {
            engine::Debug::Log("Screens: no preview of " + location_);
            Finish();
        }
        frames_ = 0;
        return;
    }
    auto* window = preview_.Get();
    if (!previewShot_) {
        // The leaderboard pane slides in once the window is shown and then shows the rows the backend answers;
        // a pane that never settles holds the picture for a bounded time only.
        if (!window || window->State() != ViewController::WindowState::Visible || !WindowsSettled() || frames_ < 40)
            return;
        // The pane belongs to this kind of window, so the wait applies only when the cast
        // succeeds; any other window is pictured as soon as it has settled.
        if (auto* shown = dynamic_cast<HOPreviewWindowController*>(window)) {
            if (auto* pane = shown->hoTopListWindow.Get();
                pane && !(pane->SlidIn() && pane->Answered()) && frames_ < 600)
                return;
        }

        Shot("preview");
        // With the flag set, a null preview_ means that the window has closed and not that it has
        // still to be opened.
        previewShot_ = true;
        window->Close();
        frames_ = 0;
        return;
    }
    // Goes on when the window has gone or after 180 frames.
    if (!window || frames_ > 180) {
        step_ = Step::QuestWindow;
        frames_ = 0;
    }
}

// The quest column's top pad is tapped and its quest's window pictured; a quest window that opened by itself
// back in the town (a quest met by the plays) is pictured instead.
void ScreensTour::TickQuestWindow() {
    // A quest window is known by the record it was opened with, not by its class. A window that is
    // still showing is not reported yet.
    auto shown = [] {
        auto* windows = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
        for (auto* w : windows ? windows->GetAllWindows() : std::vector<ViewController*>{})
            if (QuestWindowStarter::RecordOf(w) && w->State() == ViewController::WindowState::Visible) return w;
        return static_cast<ViewController*>(nullptr);
    };
    if (!questShot_) {
        if (shown()) {
            if (!WindowsSettled() || frames_ < 20) return;
            Shot("quest-window");
            questShot_ = true;
            frames_ = 0;
            return;
        }
        // After the press the step waits for a window and does not press again; after 180 frames
        // without one it gives up.
        if (questPressed_) {
            if (frames_ > 180) {
                engine::Debug::Log("Screens: the quest pad opened no window");
                Finish();
            }
            return;
        }
        if (!WindowsSettled() || frames_ < 10) return;
        // A start-up window of the return (a level's congratulation) holds the columns back: it is closed.
        auto* wm = InstancesManager::WindowsManager();
        if (wm && wm->IsNonInitialWindowsExist()) {
            const auto views = wm->VisibleViews();
            if (!views.empty() && views.front()->State() == ViewController::WindowState::Visible) {
                views.front()->Close();
                // The count restarts after a close, so the next look comes at least ten frames
                // later and the limit for finding a pad starts over.
                frames_ = 0;
            }
            return;
        }
        auto* main = MainInterfaceViewController::Instance();
        auto* column = main ? main->questsList.Get(main) : nullptr;
        auto* list = column ? column->GetComponent<QuestsList>() : nullptr;
        // The first entry of the list is the column's top pad. Every link on the way to it may be
        // absent, and any gap gives null, which leads to the wait below.
        QuestItem* top = list && !list->QuestAliases().empty() ? list->QuestAliases().front().Get() : nullptr;
        if (top && Press(top->gameObject())) {
            questPressed_ = true;
            frames_ = 0;
        } else if (frames_ > 600) {
            engine::Debug::Log("Screens: no quest pad on screen");
            Finish();
        }
        return;
    }
    // Once pictured, it is closed, and so is any quest window its closing opens (a follow-up's).
    if (frames_ < 10) return;
    if (auto* w = shown()) {
        w->Close();
        frames_ = 0;
        return;
    }
    // Closing a window sets the count back to zero, so this is reached only after sixty frames in
    // which no further quest window came up.
    if (frames_ > 60) Finish();
}

void ScreensTour::TickMahjong() {
    if (!mahjong_) {
        if (!HOAutoplay::InTown() || !WindowsSettled()) return;
        // The location is played by its own autoplay, which the tour ticks and watches; the fixed
        // seed makes the deal the same in every gallery.
        mahjong_ = std::make_unique<MahjongAutoplay>(kMahjongLocation, kSeed);
        frames_ = 0;
    }
    if (mahjongLeft_) {
        // Pictured: the play is left for the map, as the tour's other plays are not won twice over.
        if (HOAutoplay::InTown() && frames_ > 60 && WindowsSettled()) {
            mahjong_.reset();
            mahjongDone_ = true;
            Finish();
        }
        return;
    }
    mahjong_->Tick();
    const auto game = UniversalController::IsExists()
                          ? std::dynamic_pointer_cast<MahjongGame>(UniversalController::Instance()->Game)
                          : nullptr;
    // Holds the count at zero until the board can be played, so the first picture comes after
    // sixty further frames, with the tiles in place.
    if (!game || !game->Dealt() || !game->Playable()) frames_ = 0;
    if (!mahjongShot_ && frames_ > 60 && WindowsSettled()) {
        Shot("mahjong");
        mahjongShot_ = true;
    }
    // A pair of the player's own in flight to the middle, after the bomb's turn.
    const auto hints = game ? game->HintManager() : nullptr;
    const bool flying = game && TileVision::IsMatchAnim() && !(hints && hints->IsProcess());
    // Counts the frames of one unbroken flight and falls back to zero as soon as it ends. The
    // picture is taken at exactly 40, so a shorter flight is passed over and the next one is
    // tried.
    removalFrames_ = flying ? removalFrames_ + 1 : 0;
    if (mahjongShot_ && !removalShot_ && removalFrames_ == 40) {
        Shot("mahjong-removal");
        removalShot_ = true;
        // From here on the autoplay is not ticked any more: the tour has asked for the exit
        // itself, and two drivers would get in each other's way.
        mahjongLeft_ = true;
        frames_ = 0;
        UniversalController::Instance()->ExitToMap(false);
        return;
    }
    // The autoplay may end before a removal was pictured; the tour then goes on with what it has
    // and warns only if the board itself is missing.
    if (mahjong_->Done()) {
        if (!mahjongShot_) engine::Debug::LogWarning("Screens: the mahjong board was not dealt");
        mahjong_.reset();
        mahjongDone_ = true;
        Finish();
    }
}

void ScreensTour::TickScratchCard() {
    if (!scratch_) {
        if (!HOAutoplay::InTown() || !WindowsSettled()) return;
        scratch_ = std::make_unique<UseItemAutoplay>("Items.ScratchCards.CoinCard", kSeed);
        frames_ = 0;
    }
    scratch_->Tick();
    if (!scratchShot_) {
        ScratchCardView* view = nullptr;
        // The view has to have its game already; one that is still loading is passed by. If
        // several match, the last one is used.
        for (auto* w : autoplay::AllWindows())
            if (auto* v = dynamic_cast<ScratchCardView*>(w); v && v->Game()) view = v;
        // The third cell half scratched: two prizes show and the brush's stroke crosses the third cap.
        auto* active = view && view->Game()->SequenceIndex() >= 2 ? view->Game()->ActiveCell() : nullptr;
        // The count is held at zero until the third cell's mask has been redrawn more than twice.
        // The first Tick that meets this therefore has frames_ == 1, and the picture is taken on
        // that very Tick.
        if (!active || !active->Mask() || active->Mask()->Texture().applyCount() <= 2) frames_ = 0;
        if (frames_ == 1) {
            Shot("scratch-card");
            scratchShot_ = true;
        }
    }
    // Before the picture the count is held at zero, so the 2400 frames, forty seconds at sixty a
    // second, measure the rest of the play after it.
    if (scratch_->Done() || frames_ > 2400) {
        if (!scratchShot_) engine::Debug::LogWarning("Screens: the scratch card was not pictured");
        scratch_.reset();
        scratchDone_ = true;
        Finish();
    }
}

// Picks the next step by the first done flag that is not set, so the order of these tests is the
// order of the gallery's second half. A step has to set its flag before it calls this, also when
// it gives up, or it would be entered again. After bingo, for example, the first eight tests are
// passed by and the battle is chosen. The preview and the quest window come here with no flag of
// their own, which leads to mahjong.
void ScreensTour::Finish() {
    if (!mahjongDone_) {
        step_ = Step::Mahjong;
        frames_ = 0;
        return;
    }
    if (!scratchDone_) {
        step_ = Step::ScratchCard;
        frames_ = 0;
        return;
    }
    if (!diaryDone_) {
        step_ = Step::Diary;
        frames_ = 0;
        return;
    }
    if (!puzzleDone_) {
        step_ = Step::Puzzle;
        frames_ = 0;
        return;
    }
    if (!flowDone_) {
        step_ = Step::Flow;
        frames_ = 0;
        return;
    }
    if (!wordsDone_) {
        step_ = Step::Words;
        frames_ = 0;
        return;
    }
    if (!pairsDone_) {
        step_ = Step::Pairs;
        frames_ = 0;
        return;
    }
    if (!bingoDone_) {
        step_ = Step::Bingo;
        frames_ = 0;
        return;
    }
    if (!battleDone_) {
        step_ = Step::Battle;
        frames_ = 0;
        return;
    }
    if (!buyConfirmDone_) {
        step_ = Step::BuyConfirm;
        frames_ = 0;
        return;
    }
    if (!immediateBuyDone_) {
        step_ = Step::ImmediateBuy;
        frames_ = 0;
        return;
    }
    if (!smartOfferDone_) {
        step_ = Step::SmartOffer;
        frames_ = 0;
        return;
    }
    if (!slotReelsDone_) {
        step_ = Step::SlotReels;
        frames_ = 0;
        return;
    }
    if (!questEndDone_) {
        step_ = Step::QuestEnd;
        frames_ = 0;
        return;
    }
    if (!summonDone_) {
        step_ = Step::Summon;
        frames_ = 0;
        return;
    }
    if (!itemInfoDone_) {
        step_ = Step::ItemInfo;
        frames_ = 0;
        return;
    }
    if (!collectionsDone_) {
        step_ = Step::Collections;
        frames_ = 0;
        return;
    }
    if (!guildDone_) {
        step_ = Step::Guild;
        frames_ = 0;
        return;
    }
    if (!promoCodeDone_) {
        step_ = Step::PromoCode;
        frames_ = 0;
        return;
    }
    if (!friendsDone_) {
        step_ = Step::Friends;
        frames_ = 0;
        return;
    }
    if (!miracleBuildDone_) {
        step_ = Step::MiracleBuild;
        frames_ = 0;
        return;
    }
    if (!roomShopDone_) {
        step_ = Step::RoomShop;
        frames_ = 0;
        return;
    }
    if (!roomHudDone_) {
        step_ = Step::RoomHud;
        frames_ = 0;
        return;
    }
    if (!airshipsDone_) {
        step_ = Step::Airships;
        frames_ = 0;
        return;
    }
    // Last of the regular steps, because it leaves the town for a scene of its own.
    if (!dressingRoomDone_) {
        step_ = Step::DressingRoom;
        frames_ = 0;
        return;
    }
    // Templates have no done flag: TickTemplates ends the tour itself once its list is through.
    if (templates_) {
        step_ = Step::Templates;
        frames_ = 0;
        return;
    }
    step_ = Step::Done;
    engine::Debug::Log("Screens: " + std::to_string(written_) + " pictures in " + folder_);
}

void ScreensTour::TickPuzzle() {
    if (!puzzle_) {
        if (!HOAutoplay::InTown() || !WindowsSettled()) return;
        puzzle_ = std::make_unique<PuzzleAutoplay>(kPuzzleLocation, kSeed);
        frames_ = 0;
    }
    // Read before the autoplay is ticked, as that Tick may already press the message away.
    auto* message = TutorialMessage::Current();
    const bool messageShown = message && message->State() == ViewController::WindowState::Visible;
    if (!puzzleMessageShot_ && messageShown) {
        // The player would close it at once: it waits until the message is pictured.
        if (frames_ > 30 && WindowsSettled()) {
            Shot("puzzle-message");
            puzzleMessageShot_ = true;
            frames_ = 0;
        }
        // Until its message is pictured the autoplay is not ticked. After that this branch is
        // closed and the autoplay deals with the message.
        return;
    }
    puzzle_->Tick();
    if (!puzzleShot_) {
        const auto game =
            UniversalController::IsExists()
                ? std::dynamic_pointer_cast<MiniGames::Puzzle::PuzzleGame>(UniversalController::Instance()->Game)
                : nullptr;
        auto* player = PlayerController::IsExists() ? PlayerController::Instance() : nullptr;
        const auto ring = player ? player->Inventory()->GetInventoryItem(kPuzzleRing) : nullptr;
        const int rings = ring ? ring->Count : 0;
        // The negative start value marks that no count was taken yet; the first Tick that gets
        // here stores the number held at the start.
        if (puzzleRings_ < 0) puzzleRings_ = rings;
        // A count below the first one tells that a ring was used. With 3 at the start the timer
        // stays at zero while there are 3, begins at 2, and the picture follows after 40 more
        // frames.
        if (!game || !game->PiecesReady() || messageShown || rings >= puzzleRings_) frames_ = 0;
        // Just past the ring's press: its trails are on their way to the marked pieces.
        if (frames_ > 40) {
            Shot("puzzle");
            puzzleShot_ = true;
        }
    }
    // The step lasts until the autoplay has finished, not until the picture, so the town is free
    // for the next step.
    if (puzzle_->Done()) {
        if (!puzzleShot_) engine::Debug::LogWarning("Screens: the puzzle was not pictured");
        puzzle_.reset();
        puzzleDone_ = true;
        Finish();
    }
}

void ScreensTour::TickFlow() {
    if (!flow_) {
        if (!HOAutoplay::InTown() || !WindowsSettled()) return;
        flow_ = std::make_unique<FlowAutoplay>(kFlowLocation, kSeed);
        frames_ = 0;
    }
    flow_->Tick();
    if (!flowShot_) {
        const auto game =
            UniversalController::IsExists()
                ? std::dynamic_pointer_cast<MiniGames::Flow::FlowGame>(UniversalController::Instance()->Game)
                : nullptr;
        // Counted anew on every Tick from the board itself, so a cable that is taken up again
        // stops the wait.
        int complete = 0;
        bool laid = false;
        if (const auto* board = game ? game->GetBoard() : nullptr)
            for (const auto& t : board->Tubes)
                if (t->State == MiniGames::Flow::Tube::StateType::Completed) {
                    ++complete;
                    // Marks that at least one finished cable came from the hint; together with a
                    // count of two or more, one drawn by the player can lie beside it.
                    laid = laid || t->IsHinted;
                }
        // Once the tool's cable lies beside a drawn one and its glow has faded in.
        if (!laid || complete < 2) frames_ = 0;
        // Both conditions have to hold for more than 45 frames in a row, as the count falls back
        // to zero when either fails.
        if (frames_ > 45) {
            Shot("flow");
            flowShot_ = true;
        }
    }
    if (flow_->Done()) {
        if (!flowShot_) engine::Debug::LogWarning("Screens: the flow board was not pictured");
        flow_.reset();
        flowDone_ = true;
        Finish();
    }
}

void ScreensTour::TickWords() {
    if (!words_) {
        if (!HOAutoplay::InTown() || !WindowsSettled()) return;
        words_ = std::make_unique<WordsAutoplay>(kWordsLocation, kSeed);
        frames_ = 0;
    }
    // The autoplay runs on during the wait below; only the Ticks used for the picture itself hold
    // it back.
    words_->Tick();
    if (!wordsShot_) {
        const auto game =
            UniversalController::IsExists()
                ? std::dynamic_pointer_cast<MiniGames::Word::WordsGame>(UniversalController::Instance()->Game)
                : nullptr;
        // The timer starts with the first completed word, and the picture comes on the 46th frame
        // after the last reset.
        if (!game || game->WordsCompleted() < 1) frames_ = 0;
        // The solved row is most of the way through its hop; the next row is not yet solved.
        if (frames_ > 45) {
            Shot("words");
            wordsShot_ = true;
        }
    }
    if (words_->Done()) {
        if (!wordsShot_) engine::Debug::LogWarning("Screens: the words game was not pictured");
        words_.reset();
        wordsDone_ = true;
        Finish();
    }
}

void ScreensTour::TickPairs() {
    if (!pairs_) {
        if (!HOAutoplay::InTown() || !WindowsSettled()) return;
        pairs_ = std::make_unique<PairsAutoplay>(kPairsLocation, kSeed);
        frames_ = 0;
    }
    pairs_->Tick();
    if (!pairsShot_) {
        const auto game =
            UniversalController::IsExists()
                ? std::dynamic_pointer_cast<MiniGames::Pairs::PairsGame>(UniversalController::Instance()->Game)
                : nullptr;
        // Just after the first match: the pair is lifting off the heap.
        if (!game || !game->Info() || game->Info()->ItemsCount < 1) frames_ = 0;
        // Twelve frames are a fifth of a second at sixty a second, short enough to catch the pair
        // still near the heap.
        if (frames_ == 12) {
            Shot("pairs");
            pairsShot_ = true;
        }
    }
    if (pairs_->Done()) {
        if (!pairsShot_) engine::Debug::LogWarning("Screens: the pairs table was not pictured");
        pairs_.reset();
        pairsDone_ = true;
        Finish();
    }
}

void ScreensTour::TickBattle() {
    using MiniGames::MemoryCards::Board;
    using MiniGames::MemoryCards::Card;
    constexpr int kWaitFrames = 1200;  // twenty seconds for the battle to load, or the map to come back
    // Lifts a finger that may still be down before going on, and sets the done flag so that Finish
    // does not choose the battle again.
    auto giveUp = [this](const std::string& why) {
        engine::Debug::LogWarning("Screens: " + why);
        battleFinger_.Release();
        battleDone_ = true;
        Finish();
    };
    if (!battleStarted_) {
        if (!HOAutoplay::InTown() || !WindowsSettled() || !MapController::IsExists()) return;
        // The battle gets a record made by hand, so it needs no monster standing on the map.
        auto record = std::make_shared<NPCData::NPCState>();
        record->NPCPath = "NPC.Enemies.Grumbler";
        record->NPCName = "Grumbler";
        battleStarted_ = true;
        // battleWait_ measures the whole wait, while frames_ is set back as long as the board is
        // not ready; one counter could not serve both.
        battleWait_ = 0;
        if (!MapController::Instance()->StartMonsterBattle(record)) giveUp("the battle did not start");
        return;
    }
    // The exit was asked for with the picture. The step holds on until the town is back, because
    // the next one starts from there.
    if (battleShot_) {
        if (HOAutoplay::InTown() && WindowsSettled()) {
            battleDone_ = true;
            Finish();
        } else if (++battleWait_ > kWaitFrames) {
            giveUp("the map did not come back after the battle");
        }
        return;
    }
    // The Tick that lifts the finger ends here, so press and lift fall on different frames.
    if (battleFinger_.Release()) return;
    auto* game = MiniGames::MemoryCards::MemoryCardsGame::Current();
    auto* board = game ? game->Board() : nullptr;
    // The board has to be idle only before the tap. Turning a card takes it out of that state, and
    // asking for it afterwards would hold the timer at zero.
    if (!board || !game->Playable() || (!battleTapped_ && board->State() != Board::StateType::Idle)) {
        frames_ = 0;
        if (++battleWait_ > kWaitFrames) giveUp("the battle's board did not settle");
        return;
    }
    if (!battleTapped_) {
        // The board takes taps before the last cards have landed: wait for them to stand still.
        if (frames_ < 90) return;
        auto* cam = engine::Camera::main();
        // Takes the first card that is still closed and stops there. The cards are scene objects,
        // so the point comes from the main camera and not from the interface's.
        for (const auto& ref : board->Cards())
            if (auto* c = ref.Get(); cam && c && c->State() == Card::StateType::Closed) {
                const auto p = cam->WorldToScreenPoint(c->transform()->position());
                battleFinger_.Press({p.x, p.y});
                break;
            }
        battleTapped_ = true;
        // Restarts the timer so that the picture's 45 frames count from the tap.
        frames_ = 0;
        return;
    }
    // The card has turned and the next message has come in.
    if (frames_ == 45) {
        Shot("memory-cards");
        battleShot_ = true;
        battleWait_ = 0;
        MapController::Instance()->ExitMonsterBattle();
    }
}

void ScreensTour::TickBingo() {
    if (!bingo_) {
        if (!HOAutoplay::InTown() || !WindowsSettled()) return;
        bingo_ = std::make_unique<BingoAutoplay>(kBingoLocation, kSeed);
        frames_ = 0;
    }
    bingo_->Tick();
    if (!bingoShot_) {
        const auto game =
            UniversalController::IsExists()
                ? std::dynamic_pointer_cast<MiniGames::Bingo::BingoGame>(UniversalController::Instance()->Game)
                : nullptr;
        // A few marks into the regular draw, with balls rolling.
        if (!game || game->Draw().checkedNumbers.size() < 4) frames_ = 0;
        if (frames_ == 12) {
            Shot("bingo");
            bingoShot_ = true;
        }
    }
    // As with the other mini-games, a play that ends without its picture costs a warning and not
    // the tour.
    if (bingo_->Done()) {
        if (!bingoShot_) engine::Debug::LogWarning("Screens: the bingo cards were not pictured");
        bingo_.reset();
        bingoDone_ = true;
        Finish();
    }
}

void ScreensTour::TickDiary() {
    // Fetched again from its reference on every Tick, so a diary that has closed in the meantime
    // reads as null in all phases.
    auto* diary = diary_.Get();
    const auto visible = [&] { return diary && diary->State() == ViewController::WindowState::Visible; };
    switch (diaryPhase_) {
        case 0: {
            if (!HOAutoplay::InTown() || !WindowsSettled() || frames_ < 10) return;
            auto* windows = Windows();
            const auto ref = windows ? windows->CreateWindow(std::make_shared<DiaryStarter>(false)) : nullptr;
            diary_ = ref ? ref->View() : nullptr;
            if (auto* w = diary_.Get()) w->Show();
            // A diary that could not be made skips to phase 4, which finishes at once because
            // there is no window to wait for.
            diaryPhase_ = diary_.Get() ? 1 : 4;
            frames_ = 0;
            return;
        }
        case 1:
            // Past the fade-in of the quest list.
            if (!visible() || !WindowsSettled() || frames_ < 30) return;
            Shot("diary-chapter");
            if (auto* view = dynamic_cast<DiaryView*>(diary))
                if (!Press(view->contentsButton.Get(view))) view->OnTableOfContentsClick();
            diaryPhase_ = 2;
            frames_ = 0;
            return;
        case 2:
            if (frames_ < 20) return;
            Shot("diary-contents");
            diaryPhase_ = 3;
            frames_ = 0;
            return;
        case 3:
            // The picture is taken at the end of the frame: the diary closes on the next.
            if (diary) diary->Close();
            diaryPhase_ = 4;
            frames_ = 0;
            return;
        default:
            // Thirty frames are given for the closing; once the window has gone the step ends
            // sooner.
            if (frames_ < 30 && diary) return;
            diaryDone_ = true;
            Finish();
    }
}

void ScreensTour::TickBuyConfirm() {
    auto* window = buyConfirm_.Get();
    switch (buyConfirmPhase_) {
        // The phases here serve as the pattern for the window steps below: 0 opens, 1 waits and
        // takes the picture, 2 closes, and the last waits for the window to go. A window that did
        // not open jumps straight to the last.
        case 0: {
            if (!HOAutoplay::InTown() || !WindowsSettled() || frames_ < 10) return;
            const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
            auto bulb = std::make_shared<InventoryModel::Item>("Items.HOTools.LightBulb", 1);
            // The model is looked up by the item's own name; without a game state it stays null.
            bulb->Model = state ? state->GetModel<ItemModel>(bulb->ItemName) : nullptr;
            buyConfirm_ = ItemGuideHooks::openBuyConfirmation(bulb, nullptr, [] {});
            buyConfirmPhase_ = buyConfirm_.Get() ? 1 : 3;
            if (!buyConfirm_.Get()) engine::Debug::LogWarning("Screens: no buy confirmation opened");
            frames_ = 0;
            return;
        }
        case 1:
            if (!window || window->State() != ViewController::WindowState::Visible || !WindowsSettled() || frames_ < 20)
                return;
            Shot("buy-confirm");
            // Closing has a phase of its own: the Ticks right after the picture draw the bare copy
            // and bring the labels back, and the window has to stay as it is for them.
            buyConfirmPhase_ = 2;
            frames_ = 0;
            return;
        case 2:
            if (window) window->Close();
            buyConfirmPhase_ = 3;
            frames_ = 0;
            return;
        default:
            // The window is waited for up to thirty frames; after that the tour goes on, and the
            // next step checks for itself that the windows have settled.
            if (frames_ < 30 && window) return;
            buyConfirmDone_ = true;
            Finish();
    }
}

void ScreensTour::TickImmediateBuy() {
    auto* window = immediateBuy_.Get();
    switch (immediateBuyPhase_) {
        case 0: {
            if (!HOAutoplay::InTown() || !WindowsSettled() || frames_ < 10) return;
            // A key 500 coins past the player's balance: the offer of the smallest coin pack that covers it.
            const int coins = PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo()->Coins() : 0;
            // The price is made to exceed the balance by 500 whatever the player holds: with 1200
            // coins the key costs 1700. The offer for a missing amount is therefore due in every
            // gallery.
            auto key = std::make_shared<ShopModel::ShopItem>("Items.Keys.SpareKey", 1, coins + 500,
                                                             ItemModel::PriceType::Coins);
            const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
            key->Model = state ? state->GetModel<ItemModel>(key->ItemName) : nullptr;
            immediateBuy_ = ImmediateBuyOfferWindowStarter::ShowImmediateBuyOffer(nullptr, key);
            immediateBuyPhase_ = immediateBuy_.Get() ? 1 : 3;
            if (!immediateBuy_.Get()) engine::Debug::LogWarning("Screens: no immediate-buy offer opened");
            frames_ = 0;
            return;
        }
        case 1:
            if (!window || window->State() != ViewController::WindowState::Visible || !WindowsSettled() || frames_ < 20)
                return;
            Shot("immediate-buy-offer");
            immediateBuyPhase_ = 2;
            frames_ = 0;
            return;
        case 2:
            // Closed by the way that leads to the bank, because phase 3 expects the bank's window
            // next.
            if (auto* offer = dynamic_cast<ImmediateBuyOfferViewController*>(window)) offer->CloseWithBank();
            immediateBuyPhase_ = 3;
            frames_ = 0;
            return;
        case 3: {
            // The offer leads on to the bank: its picture, then it closes.
            auto* bank = autoplay::OnScreenWindow<BankViewController>();
            // The bank is given 120 frames to appear. An offer that did not open also comes
            // through this phase, so it waits that long and then goes on without the picture.
            if (!bank && frames_ < 120) return;
            // Once the bank is on screen it has to be fully shown and settled, with at least
            // twenty frames counted since the phase began.
            if (bank && (bank->State() != ViewController::WindowState::Visible || !WindowsSettled() || frames_ < 20))
                return;
            if (bank) {
                Shot("bank");
                bank->Close();
            }
            immediateBuyPhase_ = 4;
            frames_ = 0;
            return;
        }
        default:
            // Offer and bank both have to be gone, or thirty frames over, before the next step.
            if (frames_ < 30 && (window || autoplay::OnScreenWindow<BankViewController>())) return;
            immediateBuyDone_ = true;
            Finish();
    }
}

void ScreensTour::TickSmartOffer() {
    // Looked up by its kind on every Tick, as the pad's Show gives back a success and not the
    // window.
    auto* window = autoplay::OnScreenWindow<SmartOfferViewController>();
    switch (smartOfferPhase_) {
        case 0: {
            if (!HOAutoplay::InTown() || !WindowsSettled() || frames_ < 10) return;
            // A fresh player is below the chain's start level: the first offer's window, brought up by a pad of
            // its own as the timed column's pad brings it up.
            const auto& container =
                CurrentGameState::IsExist() ? SmartOffersController::Instance()->SmartOffersContainer() : nullptr;
            auto* go =
                container && !container->SmartOffers.empty() ? engine::GameObject::Create("ScreensOfferPad") : nullptr;
            auto* pad = go ? go->AddComponent<SmartOfferPadItem>() : nullptr;
            if (pad) pad->Init(container->SmartOffers.front());
            offerPad_ = go;
            // The pad was made for this picture; offerPad_ remembers it so that the last phase can
            // destroy it. A container without offers leaves pad null and ends in phase 3.
            smartOfferPhase_ = pad && pad->Show(false) ? 1 : 3;
            if (smartOfferPhase_ == 3) engine::Debug::LogWarning("Screens: no smart offer window opened");
            frames_ = 0;
            return;
        }
        case 1:
            if (!window || window->State() != ViewController::WindowState::Visible || !WindowsSettled() ||
                frames_ < 20) {
                // After 600 frames the picture is given up. The count is not reset here, so the
                // last phase goes on without a further wait.
                if (frames_ > 600) smartOfferPhase_ = 3;  // its template never came
                return;
            }
            Shot("smart-offer");
            smartOfferPhase_ = 2;
            frames_ = 0;
            return;
        case 2:
            if (window) window->Close();
            smartOfferPhase_ = 3;
            frames_ = 0;
            return;
        default:
            if (frames_ < 30 && window) return;
            // Destroyed after the window has gone or the wait is over, so that the extra pad does
            // not appear in later pictures of the town.
            if (auto* go = offerPad_.Get()) engine::GameObject::Destroy(go);
            smartOfferDone_ = true;
            Finish();
    }
}

void ScreensTour::TickQuestEnd() {
    auto* window = questEnd_.Get();
    switch (questEndPhase_) {
        case 0: {
            if (!HOAutoplay::InTown() || !WindowsSettled() || frames_ < 10) return;
            // The demo's timed quest as if its lifetime had run out; its own record stays as it is.
            auto record = std::make_shared<QuestModel::QuestData>();
            record->Name = "GreenhouseTea";
            record->State = QuestModel::QuestState::Dismissed;
            // The window gets the record and its text key directly, so no quest has to run out for
            // the picture.
            questEnd_ = QuestsTimeEndController::OpenWindow({record, "ID_Text_Storyline.GreenhouseTea"});
            questEndPhase_ = questEnd_.Get() ? 1 : 3;
            if (!questEnd_.Get()) engine::Debug::LogWarning("Screens: no quest time-out window opened");
            frames_ = 0;
            return;
        }
        case 1:
            if (!window || window->State() != ViewController::WindowState::Visible || !WindowsSettled() || frames_ < 20)
                return;
            Shot("quest-timeout");
            questEndPhase_ = 2;
            frames_ = 0;
            return;
        case 2:
            if (window) window->Close();
            questEndPhase_ = 3;
            frames_ = 0;
            return;
        default:
            // Reached directly when no window opened; window is then null and the step ends on
            // this Tick.
            if (frames_ < 30 && window) return;
            questEndDone_ = true;
            Finish();
    }
}

void ScreensTour::TickAirships() {
    auto* controller = AirshipController::Current();
    auto* ship = controller ? controller->CurrentShip() : nullptr;
    // Set only while the ship is in flight, so a ship that waits or has landed counts as no ship
    // below.
    auto* body = ship && ship->State() == Airshiper::FlightState::Flying ? ship->Ship() : nullptr;
    if (airshipsPhase_ == 0) {
        // Pictured in the middle third of its crossing, where the whole ship is on screen.
        const bool middle = body && std::abs(body->transform()->position().x) < 120;
        if (!HOAutoplay::InTown() || !WindowsSettled() || !middle) {
            // The count is not set back while waiting, so the limit covers the whole search and
            // not a single flight.
            if (frames_ < 1800) return;  // half a minute covers the longest wait between two flights
            engine::Debug::LogWarning("Screens: no airship flew; no picture");
            airshipsDone_ = true;
            Finish();
            return;
        }
        airshipsPhase_ = 1;
        frames_ = 0;
        return;
    }
    // Ten more frames pass before the picture without a new look at the position; the ship moves
    // on a little meanwhile.
    if (frames_ < 10) return;
    Shot("airships");
    airshipsDone_ = true;
    Finish();
}

void ScreensTour::TickDressingRoom() {
    // The one way out of this step: a reason is logged as a warning, and null stands for the
    // regular end after the picture.
    const auto done = [this](const char* why) {
        if (why) engine::Debug::LogWarning(std::string("Screens: ") + why + "; no dressing-room picture");
        dressingRoomDone_ = true;
        Finish();
    };
    switch (dressingRoomPhase_) {
        case 0: {
            if (!HOAutoplay::InTown() || !WindowsSettled() || frames_ < 10) return;
            auto* main = MainInterfaceViewController::Instance();
            auto* button = main ? TownButton(*main, "avatarButton") : nullptr;
            // The press is not repeated, so a touch that opens nothing ends in the 900-frame limit
            // of the next phase.
            if (!button || !Press(button)) return done("no avatar button");
            dressingRoomPhase_ = 1;
            frames_ = 0;
            return;
        }
        case 1:
            // Once the scene change's cover has faded away.
            if (!VisibleWindow<AvatarShopWindowController>() || !WindowsSettled() || LevelsManager::isFading ||
                LevelsManager::IsLoading() || frames_ < 20) {
                // Counted from the press, so loading the scene and the fade both have to fit into
                // it, fifteen seconds at sixty frames a second.
                if (frames_ > 900) done("the dressing room never opened");
                return;
            }
            Shot("dressing-room");
            VisibleWindow<AvatarShopWindowController>()->Close();
            dressingRoomPhase_ = 2;
            frames_ = 0;
            return;
        default:
            // Coming back means another change of scene; the next step needs the town, so it is
            // waited for up to 1800 frames.
            if (HOAutoplay::InTown() && WindowsSettled()) return done(nullptr);
            if (frames_ > 1800) done("the town did not come back");
            return;
    }
}

void ScreensTour::TickMiracleBuild() {
    auto* window = miracleBuild_.Get();
    // The low-level message opens over the window as its child; it is closed for a picture of the window.
    const auto closeChildren = [window] {
        // A child is known by its Parent being the build window. The test of window comes first,
        // so that without one nothing is closed, not even windows that have no parent.
        for (auto* w : InstancesManager::WindowsManager()->GetAllWindows())
            if (w && window && w->Parent.Get() == window) w->Close();
    };
    switch (miracleBuildPhase_) {
        case 0: {
            if (!HOAutoplay::InTown() || !WindowsSettled() || frames_ < 10) return;
            MapMiracle* bell = nullptr;
            if (MapController::IsExists())
                for (const auto& m : MapController::Instance()->mapMiracles)
                    if (m && !bell) bell = m.Get();
            miracleBuild_ = bell ? bell->ShowBuildWindow() : nullptr;
            miracleBuildPhase_ = miracleBuild_.Get() ? 1 : 4;
            if (!miracleBuild_.Get()) engine::Debug::LogWarning("Screens: no miracle build window opened");
            frames_ = 0;
            return;
        }
        case 1:
            if (!window || window->State() != ViewController::WindowState::Visible || !WindowsSettled() ||
                frames_ < 30) {
                // A window that does not settle is given up after 600 frames and then closed by
                // phase 3, without a picture.
                if (frames_ < 600) return;
                engine::Debug::LogWarning("Screens: the miracle build window never settled; no picture");
                miracleBuildPhase_ = 3;
                return;
            }
            closeChildren();
            // The forty frames of the next phase let the closed message fade, so that only the
            // window itself is pictured.
            miracleBuildPhase_ = 2;
            frames_ = 0;
            return;
        case 2:
            if (frames_ < 40) return;
            Shot("miracle-build");
            miracleBuildPhase_ = 3;
            frames_ = 0;
            return;
        case 3:
            // Asked again here, since a window given up in phase 1 comes to this point with its
            // message possibly still open.
            closeChildren();
            if (window) window->Close();
            miracleBuildPhase_ = 4;
            frames_ = 0;
            return;
        default:
            if (frames_ < 30 && window) return;
            miracleBuildDone_ = true;
            Finish();
    }
}

void ScreensTour::TickSummon() {
    auto* window = summon_.Get();
    switch (summonPhase_) {
        case 0: {
            if (!HOAutoplay::InTown() || !WindowsSettled() || frames_ < 10) return;
            // The demo's monster as the quests would have met it; the window lists the history's kinds.
            GameController::Instance()->AddMonsterToHistory("NPC.Enemies.Grumbler");
            // The same name is used for the history and for the model, so that the monster
            // selected is one the window lists.
            const auto node = CurrentGameState::Instance()->GetModel<NPCModel>("NPC.Enemies.Grumbler");
            summon_ = MonsterSummonWindowStarter::ShowSummonWindow(nullptr, node);
            summonPhase_ = summon_.Get() ? 1 : 3;
            if (!summon_.Get()) engine::Debug::LogWarning("Screens: no summon window opened");
            frames_ = 0;
            return;
        }
        case 1:
            if (!window || window->State() != ViewController::WindowState::Visible || !WindowsSettled() ||
                frames_ < 20) {
                // A window queued behind another for long is left unpictured rather than holding the tour.
                if (frames_ < 600) return;
                engine::Debug::LogWarning("Screens: the summon window never settled; no picture");
                // Phase 2 still closes the window, so it does not turn up later over another
                // step's picture.
                summonPhase_ = 2;
                return;
            }
            Shot("monster-summon");
            summonPhase_ = 2;
            frames_ = 0;
            return;
        case 2:
            if (window) window->Close();
            summonPhase_ = 3;
            frames_ = 0;
            return;
        default:
            if (frames_ < 30 && window) return;
            summonDone_ = true;
            Finish();
    }
}

namespace {
// A source that takes purchases, as the shop does, so the window shows its buy button.
class TourBuySource : public IItemInfoBuy {
public:
    // Left empty, so a purchase handed to this source does nothing.
    void BuyItem(const std::shared_ptr<InventoryModel::Item>&) override {}
};
// Lives as long as the program, because the window gets its address and may keep it for as long as
// it is open.
TourBuySource tourBuySource;
}  // namespace

void ScreensTour::TickItemInfo() {
    auto* window = itemInfo_.Get();
    switch (itemInfoPhase_) {
        case 0:
            if (!HOAutoplay::InTown() || !WindowsSettled() || frames_ < 10) return;
            // Opened as the shop opens an entry, with the tour's own source in the shop's place.
            itemInfo_ = ItemInfoHooks::OpenShopEntry("Items.Packs.HunterBundle", &tourBuySource, false, nullptr);
            itemInfoPhase_ = itemInfo_.Get() ? 1 : 3;
            if (!itemInfo_.Get()) engine::Debug::LogWarning("Screens: no item information window opened");
            frames_ = 0;
            return;
        case 1:
            // Thirty frames after the opening at the earliest, and only when no window is moving;
            // the count runs on while it waits, so a late window is pictured as soon as it has
            // settled.
            if (!window || window->State() != ViewController::WindowState::Visible || !WindowsSettled() || frames_ < 30)
                return;
            Shot("item-info");
            itemInfoPhase_ = 2;
            frames_ = 0;
            return;
        case 2:
            if (window) window->Close();
            itemInfoPhase_ = 3;
            frames_ = 0;
            return;
        default:
            if (frames_ < 30 && window) return;
            itemInfoDone_ = true;
            Finish();
    }
}

// The collections window as the item guide opens it on a piece, pointing at it.
void ScreensTour::TickCollections() {
    auto* window = collections_.Get();
    switch (collectionsPhase_) {
        case 0:
            if (!HOAutoplay::InTown() || !WindowsSettled() || frames_ < 10) return;
            // The item is made on the spot, so the player need not own the piece for the window to
            // open on it.
            collections_ = CollectionsStarter::Show(
                std::make_shared<InventoryModel::Item>("Items.Collections.Arrival.Suitcase", 1), true);
            collectionsPhase_ = collections_.Get() ? 1 : 3;
            if (!collections_.Get()) engine::Debug::LogWarning("Screens: no collections window opened");
            frames_ = 0;
            return;
        case 1:
            if (!window || window->State() != ViewController::WindowState::Visible || !WindowsSettled() || frames_ < 30)
                return;
            Shot("collections");
            collectionsPhase_ = 2;
            frames_ = 0;
            return;
        case 2:
            if (window) window->Close();
            collectionsPhase_ = 3;
            frames_ = 0;
            return;
        default:
            if (frames_ < 30 && window) return;
            collectionsDone_ = true;
            Finish();
    }
}

void ScreensTour::TickGuild() {
    auto* window = guild_.Get();
    // Wants the window fully shown, no other window moving and at least thirty frames in the
    // phase. It can be called with null, which gives false.
    auto visible = [&](ViewController* w) {
        return w && w->State() == ViewController::WindowState::Visible && WindowsSettled() && frames_ >= 30;
    };
    auto* view = dynamic_cast<GuildView*>(window);
    switch (guildPhase_) {
        case 0:
            if (!HOAutoplay::InTown() || !WindowsSettled() || frames_ < 10) return;
            guild_ = GuildStarter::ShowWindow(nullptr);
            // Phases 5 to 7 are the ways out: 5 leaves the guild, 6 gives that half a second, and
            // 7 ends the step. Without a window there is no guild to leave, so it goes to 7.
            guildPhase_ = guild_.Get() ? 1 : 7;
            if (!guild_.Get()) engine::Debug::LogWarning("Screens: no guild window opened");
            frames_ = 0;
            return;
        case 1:
            // The entry tab has heard that the player has no guild when it offers create and join. A window
            // that never gets there (another window over it, no answer) is given up so the tour goes on.
            if (frames_ > 600) {
                engine::Debug::LogWarning("Screens: the guild window's entry tab did not come");
                if (window) window->Close();
                guildPhase_ = 7;
                return;
            }
            if (!visible(window) || !view || view->CurTab() != GuildView::InitialTab) return;
            // The create-and-join part becomes active when the player is known to have no guild;
            // picturing the tab earlier would show it without its offer.
            if (auto* offer = window->transform()->Find("Body/Tabs/Entry/CreateAndJoin");
                !offer || !offer->gameObject()->activeSelf())
                return;
            Shot("guild-entry");
            window->Close();
            // 0 means no answer yet, 1 joined and -1 refused. Both callbacks hold the number by
            // shared pointer, so an answer that comes after the tour has gone still writes to live
            // memory.
            guildJoin_ = std::make_shared<int>(0);
            GuildsController::Instance()->JoinGuild(
                "Quiet Harbour", [answer = guildJoin_](std::shared_ptr<GuildData> g) { *answer = g ? 1 : -1; },
                [answer = guildJoin_](const std::string&) { *answer = -1; });
            guildPhase_ = 2;
            frames_ = 0;
            return;
        case 2:
            if (*guildJoin_ == 0 || !WindowsSettled() || frames_ < 30) return;
            if (*guildJoin_ < 0) {
                engine::Debug::LogWarning("Screens: the demo guild could not be joined");
                // A join that failed skips the leaving, as there is no guild to leave.
                guildPhase_ = 7;
                return;
            }
            guild_ = GuildStarter::ShowWindow(nullptr);
            // If the window does not open the second time the player is in the guild all the same,
            // so the step goes to 5 and not straight to the end.
            guildPhase_ = guild_.Get() ? 3 : 5;
            frames_ = 0;
            return;
        case 3:
            if (frames_ > 600) {
                engine::Debug::LogWarning("Screens: the guild window did not open on the card");
                if (window) window->Close();
                guildPhase_ = 5;
                return;
            }
            if (!visible(window) || !view || view->CurTab() != static_cast<int>(GuildView::GuildCategories::MyGuild))
                return;
            Shot("guild-card");
            window->Close();
            guildPhase_ = 5;
            frames_ = 0;
            return;
        case 5:
            // Back to no guild, as the rest of the tour expects.
            GuildsController::Instance()->LeaveGuild(nullptr, nullptr);
            guildPhase_ = 6;
            frames_ = 0;
            return;
        case 6:
            if (frames_ < 30) return;
            [[fallthrough]];
        default:
            guildDone_ = true;
            Finish();
    }
}

// The promo-code window the options window opens, the demo code typed in and not yet confirmed.
void ScreensTour::TickPromoCode() {
    auto* window = promoCode_.Get();
    switch (promoCodePhase_) {
        case 0: {
            if (!HOAutoplay::InTown() || !WindowsSettled() || frames_ < 10) return;
            auto* windows = Windows();
            const auto ref = windows ? windows->CreateWindow(std::make_shared<PromocodeWindowStarter>()) : nullptr;
            // The window is made first and shown by a call of its own; without a window both are
            // skipped and the last phase ends the step.
            promoCode_ = ref ? ref->View() : nullptr;
            if (auto* w = promoCode_.Get()) w->Show();
            promoCodePhase_ = promoCode_.Get() ? 1 : 3;
            if (!promoCode_.Get()) engine::Debug::LogWarning("Screens: no promo-code window opened");
            frames_ = 0;
            return;
        }
        case 1:
            if (!window || window->State() != ViewController::WindowState::Visible || !WindowsSettled() || frames_ < 30)
                return;
            if (auto* promo = dynamic_cast<PromocodeViewController*>(window))
                if (auto* input = promo->PromoInput.Get(promo)) input->SetValue("QUILL-WELCOME");
            // The text is set from frame 30 on and the picture waits for frame 32, so the field
            // has two frames to show the code.
            if (frames_ < 32) return;
            Shot("promo-code");
            promoCodePhase_ = 2;
            frames_ = 0;
            return;
        case 2:
            if (window) window->Close();
            promoCodePhase_ = 3;
            frames_ = 0;
            return;
        default:
            if (frames_ < 30 && window) return;
            promoCodeDone_ = true;
            Finish();
    }
}

// The friends window's tabs in the template's order (friends, invite, gifts), each pictured once what it asks
// the backend has come or a bounded wait is over.
void ScreensTour::TickFriends() {
    static const char* const kTabShots[] = {"friends-window-friends", "friends-window-invite", "friends-window-gifts"};
    constexpr int kTabs = 3;
    auto* window = dynamic_cast<FriendsView*>(friends_.Get());
    // 0 opens the window, 1 to 3 stand for the three tabs, 4 closes it and 5 waits for it to go;
    // kTabs + 1 and kTabs + 2 are the last two.
    if (friendsPhase_ == 0) {
        if (!HOAutoplay::InTown() || !WindowsSettled() || frames_ < 10) return;
        auto* windows = Windows();
        const auto ref = windows ? windows->CreateWindow(std::make_shared<FriendsStarter>(0)) : nullptr;
        friends_ = ref ? ref->View() : nullptr;
        if (auto* w = friends_.Get()) w->Show();
        friendsPhase_ = friends_.Get() ? 1 : kTabs + 2;
        if (!friends_.Get()) engine::Debug::LogWarning("Screens: no friends window opened");
        frames_ = 0;
        return;
    }
    if (friendsPhase_ <= kTabs) {
        // The phase counts from 1 and the tabs from 0: phase 2 pictures tab 1, the invite tab.
        const int tab = friendsPhase_ - 1;
        if (!window || window->State() != ViewController::WindowState::Visible || !WindowsSettled() || frames_ < 40)
            return;
        if (window->CurrentTab() != tab) {
            window->SelectTab(tab);
            // The count restarts with the change of tab, so each tab gets its forty frames to
            // settle, also when the window has been open for long.
            frames_ = 0;
            return;
        }
        const auto* invite = window->transform()->Find("Body/Tabs/Invite");
        const auto* inviteTab = invite ? invite->gameObject()->GetComponent<InviteFriends>() : nullptr;
        // The friends tab is ready when its list has stopped loading, the invite tab when its code
        // has come; the gifts tab has nothing to wait for.
        const bool answered = tab == 0   ? !FriendsList::IsLoading
                              : tab == 1 ? inviteTab && !inviteTab->InviteCode().empty()
                                         : true;
        // Without an answer the tab is pictured after 600 frames as it then looks, so a silent
        // backend slows the tour but does not stop it.
        if (!answered && frames_ < 600) return;
        Shot(kTabShots[tab]);
        ++friendsPhase_;
        frames_ = 0;
        return;
    }
    if (friendsPhase_ == kTabs + 1) {
        if (window) window->Close();
        friendsPhase_ = kTabs + 2;
        frames_ = 0;
        return;
    }
    if (frames_ < 30 && friends_.Get()) return;
    friendsDone_ = true;
    Finish();
}

// The shop opened straight from the slot's node: the strip, the previewed decoration's rating and its price.
void ScreensTour::TickRoomShop() {
    auto* window = roomShop_.Get();
    switch (roomShopPhase_) {
        case 0: {
            if (!HOAutoplay::InTown() || !WindowsSettled() || frames_ < 10) return;
            auto* windows = Windows();
            // The slot is taken from its model and not from the room scene, so the shop can be
            // opened while the town is on screen.
            const auto slot = PlayerRoomController::Instance()->GetSlot("PlayerRooms.LivingRoom.Shelf");
            auto* app = engine::Application::Current();
            // The middle of the screen stands in for the place of a slot: on a 1280 by 720 screen
            // that is 640, 360.
            const engine::Vector3 centre{app ? app->device().screenWidth / 2.f : 0.f,
                                         app ? app->device().screenHeight / 2.f : 0.f, 0};
            const auto ref = windows && slot
                                 ? windows->CreateWindow(std::make_shared<PlayerRoom::ItemShopStarter>(slot, centre))
                                 : nullptr;
            roomShop_ = ref ? ref->View() : nullptr;
            if (auto* w = roomShop_.Get()) w->Show();
            // A missing manager, slot or window all end here with a null reference and lead to the
            // last phase.
            roomShopPhase_ = roomShop_.Get() ? 1 : 3;
            if (!roomShop_.Get()) engine::Debug::LogWarning("Screens: no room shop opened");
            frames_ = 0;
            return;
        }
        case 1:
            if (!window || window->State() != ViewController::WindowState::Visible || !WindowsSettled() || frames_ < 30)
                return;
            Shot("room-shop");
            roomShopPhase_ = 2;
            frames_ = 0;
            return;
        case 2:
            if (window) window->Close();
            roomShopPhase_ = 3;
            frames_ = 0;
            return;
        default:
            if (frames_ < 30 && window) return;
            roomShopDone_ = true;
            Finish();
    }
}

void ScreensTour::TickRoomHud() {
    auto* room = PlayerRoom::PlayerRoom::Inst();
    switch (roomHudPhase_) {
        case 0: {
            if (!HOAutoplay::InTown() || !WindowsSettled() || frames_ < 10) return;
            auto* rooms = PlayerRoomController::Instance();
            // Enters the room through its controller, without the house's menu; the answer decides
            // whether there is a room to picture.
            const bool going = rooms->LaunchRoom(rooms->GetCurrentRoom());
            if (!going) engine::Debug::LogWarning("Screens: the room could not be entered");
            roomHudPhase_ = going ? 1 : 3;
            frames_ = 0;
            return;
        }
        case 1:
            // The cover over the level change fades out before the picture.
            if (!room || !room->View() || room->View()->State() != ViewController::WindowState::Visible ||
                !WindowsSettled() || LevelsManager::isFading || LevelsManager::IsLoading()) {
                // Held at zero until the room's interface is visible and the cover has gone, so
                // the thirty frames begin with a clear picture.
                frames_ = 0;
                return;
            }
            if (frames_ < 30) return;
            Shot("room");
            roomHudPhase_ = 2;
            frames_ = 0;
            return;
        case 2:
            // Leaves by the interface's own exit. The last phase then waits for the town, since
            // the following steps start from there.
            if (room && room->View()) room->View()->Exit();
            roomHudPhase_ = 3;
            frames_ = 0;
            return;
        default:
            if (!HOAutoplay::InTown() || frames_ < 30) return;
            roomHudDone_ = true;
            Finish();
    }
}

void ScreensTour::TickSlotReels() {
    auto* window = slotReels_.Get();
    switch (slotReelsPhase_) {
        case 0: {
            if (!HOAutoplay::InTown() || !WindowsSettled() || frames_ < 10) return;
            auto* windows = Windows();
            // A window of the return (a level's congratulation) would cover the reels: it is closed first.
            if (windows && windows->IsNonInitialWindowsExist()) {
                const auto views = windows->VisibleViews();
                if (!views.empty() && views.front()->State() == ViewController::WindowState::Visible)
                    views.front()->Close();
                // Set back so that the next look comes ten frames later, when the closed window
                // has begun to go and others may have come forward.
                frames_ = 0;
                return;
            }
            const auto ref = windows ? windows->CreateWindow(std::make_shared<SlotReelsWindowStarter>()) : nullptr;
            slotReels_ = ref ? ref->View() : nullptr;
            if (auto* w = slotReels_.Get()) w->Show();
            slotReelsPhase_ = slotReels_.Get() ? 1 : 4;
            frames_ = 0;
            return;
        }
        case 1:
            if (!window || window->State() != ViewController::WindowState::Visible || frames_ < 10) return;
            if (!WindowsSettled()) return;
            // The reels are started only after the window has settled, so that the time counted
            // from here is the time they turn.
            if (auto* reels = dynamic_cast<SlotReelsWindow*>(window)) reels->Spin();
            slotReelsPhase_ = 2;
            frames_ = 0;
            return;
        case 2: {
            // A window that came up meanwhile (a level's congratulation) is closed; the reels wait under it.
            auto* windows = Windows();
            const auto views = windows ? windows->VisibleViews() : std::vector<ViewController*>{};
            // The reels' window has to be the front one. A window over it is closed once it is
            // fully shown; while it still opens or closes, this just waits.
            if (!views.empty() && views.front() != window) {
                if (views.front()->State() == ViewController::WindowState::Visible) views.front()->Close();
                return;
            }
            // The last reel stops 2.25 s after the press.
            if (frames_ < 170 || !WindowsSettled()) return;
            Shot("slot-reels");
            slotReelsPhase_ = 3;
            frames_ = 0;
            return;
        }
        case 3:
            if (window) window->Close();
            slotReelsPhase_ = 4;
            frames_ = 0;
            return;
        default:
            if (frames_ < 30 && window) return;
            slotReelsDone_ = true;
            Finish();
    }
}

void ScreensTour::StartPlay() {
    const auto& mode = Modes()[mode_];
    if (mode.make) {
        const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
        const auto location = state ? state->GetModel<LocationModel>(location_) : nullptr;
        // The mode is written into the location's own record before the autoplay is made, as that
        // is where the play takes it from. If the state, the location or the record is missing,
        // the play starts without the change.
        if (auto record = location ? location->HOData() : nullptr) {
            auto game = mode.make();
            game->Validate();
            record->CurrentMode = game->SceneAndGUIModifiers();
            record->ModeLifeTime = 2;
            record->GenerateHO = false;
        }
    }
    play_ = std::make_unique<HOAutoplay>(location_);
    playPhase_ = PlayPhase::Starting;
    // No find seen yet. From 0 on the value is the frame on which the find's animation began, and
    // -2 marks that the complete window has been pictured.
    foundFrame_ = -1;
    frames_ = 0;
}

void ScreensTour::TickPlays() {
    if (!play_) {
        // All modes are through. This is looked at only between plays, when play_ is empty.
        if (mode_ >= Modes().size()) {
            // The preview comes last, so that the earlier pictures keep their numbers.
            step_ = Step::Preview;
            frames_ = 0;
            return;
        }
        if (!HOAutoplay::InTown() || !WindowsSettled()) return;
        StartPlay();
    }
    const bool first = mode_ == 0;
    // Mode holds a plain character pointer, so this reference binds a temporary string, which
    // lives until the end of the function.
    const std::string& name = Modes()[mode_].name;
    auto game = play_->Playing();
    // A finger the autoplay put down is lifted before the tour holds it: a long press is another gesture.
    if (play_->Touching()) {
        play_->Tick();
        return;
    }
    switch (playPhase_) {
        case PlayPhase::Starting:
            if (game) {
                playPhase_ = PlayPhase::Settle;
                frames_ = 0;
            }
            break;
        case PlayPhase::Settle:
            // The play's opening (zoom, pans, fades) ends before the picture, and a mode's first-use message is
            // closed, so that the picture shows the mode's own panel.
            if (game && play_->TickModeMessage()) {
                // A message being closed sets the count back, so the 150 frames start after it has
                // gone.
                frames_ = 0;
                return;
            }
            // This phase returns instead of breaking, so the autoplay is not ticked and finds
            // nothing while the scene settles.
            if (!game || frames_ < 150) return;
            Shot(name);
            // Only the first play goes on to the find and pause pictures; the others are just
            // played to their end.
            playPhase_ = first ? PlayPhase::Find : PlayPhase::Playing;
            frames_ = 0;
            return;
        case PlayPhase::Find:
            // The next find's flying copy halfway: the pulse in place takes 0.83 s, the flight 0.5 s.
            if (game && game->InAnimation() && foundFrame_ < 0) foundFrame_ = frames_;
            // At sixty frames a second the pulse takes 50 frames and half of the flight 15, which
            // makes 65. The autoplay is still ticked until then, so the find it made runs its
            // course.
            if (foundFrame_ >= 0 && frames_ - foundFrame_ == 65) {
                Shot("find-in-flight");
                playPhase_ = PlayPhase::Pause;
                frames_ = 0;
                return;
            }
            break;
        case PlayPhase::Pause:
            if (!game || game->InAnimation() || frames_ < 30) return;
            // The finger goes down here and the lift follows on the next Tick, so the wait for the
            // window starts after it. Without a HUD nothing is pressed and the next phase runs
            // into its limit.
            if (auto* hud = game->MainPanelViewController.Get()) Press(hud->PauseButton.Get(hud));
            playPhase_ = PlayPhase::WaitPause;
            frames_ = 0;
            return;
        case PlayPhase::WaitPause:
            if (auto* pause = VisibleWindow<HOPauseTapWindowController>(); pause && WindowsSettled()) {
                if (frames_ < 20) return;
                Shot("pause");
                pause->Close();
                playPhase_ = PlayPhase::Playing;
                frames_ = 0;
            } else if (frames_ > 240) {
                engine::Debug::LogWarning("Screens: the pause window did not open");
                // The play goes on without the pause picture, so that it still ends and the tour
                // can continue.
                playPhase_ = PlayPhase::Playing;
            }
            return;
        case PlayPhase::Playing:
            if (first && play_->ShownCompleteWindow() && foundFrame_ != -2) {
                Shot("complete");
                foundFrame_ = -2;  // pictured: the autoplay closes it from the next frame
                // Returns before the autoplay is ticked, since that could close the window on the
                // frame of its picture.
                return;
            }
            break;
    }
    play_->Tick();
    if (play_->Done()) {
        play_.reset();
        // The next mode starts on a later Tick, once the town is back and settled.
        ++mode_;
    }
}

namespace {

// Templates that are no window: the interface's roots, the input blocker, and the developers' cheat window and
// layout editor.
bool PicturedAlone(const std::string& path) {
    for (const char* skip : {"GUI/UI Root", "GUI/TopMost", "GUI/InputBlocker"})
        if (path == skip) return false;
    // rfind with position 0 looks only at the start of the text, so this tests for the two folder
    // prefixes; the three paths above have to match as a whole.
    return path.rfind("GUI/Cheats/", 0) != 0 && path.rfind("GUI/MiniGames/MahjongLevelEditor/", 0) != 0;
}

// The scripts of the toolkit's widgets and of their dressing (texts from the tables, press animations); every
// other script of a template is the game's and waits for models.
bool WidgetScript(const std::string& type) {
    // Matched by exact type name: a script that is missing here is switched off in the template
    // pictures, so a new widget type has to be added to be seen.
    static const std::set<std::string> kinds{"UISprite",         "UILabel",
                                             "UIWidget",         "UIPanel",
                                             "UIButton",         "UIToggle",
                                             "UIGrid",           "UITable",
                                             "UIAnchor",         "UIProgressBar",
                                             "UISlider",         "UITexture",
                                             "UIScrollView",     "UIInput",
                                             "UITabs",           "UITabItem",
                                             "UISkeletonWidget", "UIEventListener",
                                             "GUILocalization",  "ButtonAnimation",
                                             "ParticleSystem",   "ParticleSystemRenderer",
                                             "AtlasSpriteMask"};
    return kinds.count(type) > 0;
}

void KeepOnlyWidgetScripts(engine::ObjectDesc& desc) {
    // Works on the description and not on living objects, so a script is already off when the
    // object is built. It then goes down through all the children.
    for (auto& c : desc.components)
        if (!WidgetScript(c.type)) c.enabled = false;
    for (auto& child : desc.children) KeepOnlyWidgetScripts(child);
}

}  // namespace

engine::GameObject* ScreensTour::ShowTemplateAlone(const std::string& path) {
    auto* windows = Windows();
    auto* root = windows ? windows->UIRootObject() : nullptr;
    const auto shipped = engine::Resources::LoadTemplate(path);
    if (!root || !shipped) return nullptr;
    // A copy is changed, because the loaded template may be shared with the game, whose own
    // windows need their scripts.
    engine::Template tpl = *shipped;
    KeepOnlyWidgetScripts(tpl.root);
    // Built hidden, so that nothing wakes before its scripts are switched off, then shown above the town.
    tpl.root.active = false;
    auto* go = engine::Resources::Instantiate(tpl, root->transform());
    if (!go) return nullptr;
    // Set to one after it was hung under the interface's root, so that it is drawn at the root's
    // own size.
    go->transform()->SetLocalScale(engine::Vector3::One());
    go->SetActive(true);
    engine::ui::UITools::BringForward(go);
    return go;
}

void ScreensTour::TickTemplates() {
    // The list is made once, on the first Tick of this step. If no template is found it stays
    // empty, and the test of the index below ends the tour.
    if (templatePaths_.empty() && template_ == 0) {
        const std::string gui = engine::Paths::ResourcesPath() + "/GUI";
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(gui, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->path().extension() == ".json") {
                // The path is rebuilt as the resources name it: a file Shop/Window.json in the
                // folder becomes "GUI/Shop/Window".
                std::string path = "GUI/" + std::filesystem::relative(it->path(), gui, ec).replace_extension().string();
                if (PicturedAlone(path)) templatePaths_.push_back(std::move(path));
            }
        // A directory gives its files in no promised order; sorting keeps the pictures' numbers
        // the same from one gallery to the next.
        std::sort(templatePaths_.begin(), templatePaths_.end());
    }
    if (auto* go = shown_.Get()) {
        // Its layout, texts and anchors settle for a few frames before the picture; the frames after the
        // picture draw it bare and put its labels back, and then it makes way for the next.
        if (!templateShot_) {
            if (frames_ < 12) return;
            // Drops "GUI/", turns slashes into dashes and takes out spaces, so the name is a
            // single file name: "GUI/Shop/Big Window" becomes "Shop-BigWindow".
            std::string name = templatePaths_[template_].substr(4);
            std::replace(name.begin(), name.end(), '/', '-');
            name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
            Shot("template-" + name);
            templateShot_ = true;
            return;
        }
        // Reached on the first step after the picture, when the bare copy is drawn and the labels
        // are enabled again.
        engine::GameObject::Destroy(go);
        shown_ = {};
        templateShot_ = false;
        ++template_;
        frames_ = 0;
        return;
    }
    if (template_ >= templatePaths_.size()) {
        step_ = Step::Done;
        engine::Debug::Log("Screens: " + std::to_string(written_) + " pictures in " + folder_);
        return;
    }
    if (frames_ < 2) return;  // the last one is gone
    const std::string& path = templatePaths_[template_];
    shown_ = ShowTemplateAlone(path);
    frames_ = 0;
    if (!shown_) {
        engine::Debug::LogWarning("Screens: the template " + path + " could not be shown");
        // A template that cannot be built is skipped with a warning; without moving on, the same
        // one would be tried again.
        ++template_;
    }
}
