#include "app/autoplay/TownMapAutoplay.h"

#include "app/autoplay/AutoplaySupport.h"
#include "core/startup/InstancesManager.h"
#include "gui/common/MessageBoxViewController.h"
#include "gui/helpers/ControlTemplateLinker.h"
#include "gui/widgets/RadialMenu.h"
#include "gui/windows/QMViewController.h"
#include "gui/windows/WindowsManager.h"
#include "ho/LocationData.h"
#include "ho/LocationModel.h"
#include "ho_ui/windows/HOPreviewWindowController.h"
#include "ho_ui/windows/HOTopListWindowController.h"
#include "inventory/widgets/ItemsList.h"
#include "inventory/widgets/ItemsListTemplate.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/scenes/Input.h"
#include "platform/render/Textures.h"
#include "platform/ui/input/UICamera.h"
#include "platform/ui/widgets/UIButton.h"
#include "quests/ui/QuestViewController.h"
#include "quests/ui/QuestWindowStarter.h"
#include "scene/InputManager.h"
#include "scene/SceneLayer.h"
#include "scene/SceneLayersManager.h"
#include "town/map/LocationMenuButton.h"
#include "town/map/LocationMenuView.h"
#include "town/map/MapController.h"
#include "town/map/MapSector.h"
#include "town/map/SectorModel.h"
#include "town/map/UnlockLocationWindowViewController.h"

namespace {
// The location's preview once it is fully shown; null before.
HOPreviewWindowController* ShownPreview() {
    auto* windows = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    for (auto* w : windows ? windows->GetAllWindows() : std::vector<ViewController*>{})
        if (auto* p = dynamic_cast<HOPreviewWindowController*>(w);
            p && p->State() == ViewController::WindowState::Visible)
            return p;
    return nullptr;
}

// Rows of the leaderboard pane on screen: the top row and the pooled ones.
int LeaderboardRows(HOPreviewWindowController& preview) {
    auto* pane = preview.hoTopListWindow.Get();
    if (!pane || !pane->gameObject()->activeInHierarchy()) return 0;
    int rows = 0;
    if (auto* top = pane->TopPosition.Get(pane); top && top->positionInfo && top->gameObject()->activeInHierarchy())
        ++rows;
    for (const auto& row : pane->Items)
        if (auto* r = row.Get(); r && r->gameObject()->activeInHierarchy()) ++rows;
    return rows;
}

// Cells of the reward row on screen whose sprite finds its picture in the drawn sheets.
int PicturedRewardCells(HOPreviewWindowController& preview) {
    auto* link = preview.ItemsListLink.Get(&preview);
    auto* control = link ? link->LoadedControl() : nullptr;
    auto* row = control ? control->gameObject()->GetComponent<ItemsList>() : nullptr;
    int cells = 0;
    for (const auto& cell : row ? row->cells : std::vector<engine::Ref<engine::GameObject>>{}) {
        auto* go = cell.Get();
        auto* t = go && go->activeInHierarchy() ? go->GetComponent<ItemsListTemplate>() : nullptr;
        auto* s = t ? t->sprite.Get(t) : nullptr;
        const auto* sheet = s ? engine::render::Textures::Sheet(s->atlasName(), true) : nullptr;
        if (sheet && sheet->Find(s->spriteName())) ++cells;
    }
    return cells;
}

constexpr int kMenuWaitFrames = 600;           // ten seconds of frames for the zoom and the ring to open
constexpr int kCloseWaitFrames = 60;           // a second for the tapped window to start hiding
constexpr int kQuestWindowSettleFrames = 120;  // two seconds after a quest window closed

bool ScreenPoint(const MapSector& sector, const engine::Transform& at, engine::Vector2& out) {
    auto* cam = sector.mainCamera.Get();
    if (!cam) return false;
    const auto p = cam->WorldToScreenPoint(at.position());
    out = {p.x, p.y};
    return true;
}

// A point of the sector that no interface widget covers, as a player taps beside a button over the map: the
// centre, then points towards the highlight's corners; the centre when the interface covers them all.
// A point of the sector that a tap reaches now: no interface over it, and the town's input meets the sector there
// (a tap while the town's start-up windows, a camera move or a walker cover it opens nothing). False while none does.
bool SectorTapPoint(const MapSector& sector, engine::Vector2& out) {
    auto* cam = sector.mainCamera.Get();
    auto* input = InstancesManager::InputManager();
    if (!cam || !input || input->BlockInputManager()) return false;
    const auto centre = sector.transform()->position();
    const auto size = sector.selectionSpriteSize;
    const float offsets[][2] = {{0, 0}, {-0.3f, 0.3f}, {0.3f, 0.3f}, {-0.3f, -0.3f}, {0.3f, -0.3f}, {0, 0.35f}};
    for (const auto& o : offsets) {
        const auto p = cam->WorldToScreenPoint({centre.x + o[0] * size.x, centre.y + o[1] * size.y, centre.z});
        const engine::Vector2 at{p.x, p.y};
        if (engine::ui::UICamera::RaycastAll(at)) continue;
        auto* hit = input->SimulateTouch(at);
        if (!hit || !hit->transform()->IsChildOf(sector.transform())) continue;
        out = at;
        return true;
    }
    return false;
}
}  // namespace

void TownMapAutoplay::Start() {
    state_ = State::TapSector;
    waitFrames_ = 0;
}

void TownMapAutoplay::Fail(const std::string& why) {
    engine::Debug::LogError("Autoplay: " + why);
    failed_ = true;
    if (touching_) engine::Input::InjectTouch(0, last_, engine::TouchPhase::Ended);
    touching_ = false;
    state_ = State::Done;
}

bool TownMapAutoplay::Tap(engine::Vector2 at) {
    if (touching_) {
        engine::Input::InjectTouch(0, last_, engine::TouchPhase::Ended);
        touching_ = false;
        return true;
    }
    last_ = at;
    engine::Input::InjectTouch(0, last_, engine::TouchPhase::Began);
    touching_ = true;
    return false;
}

bool TownMapAutoplay::CloseQuestWindow() {
    if (!readQuestWindows_ || !autoplay::InTown()) return false;
    auto* windows = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    // The shown quest window first; else one that opens or hides, which is waited for.
    QMViewController* open = nullptr;
    for (auto* w : windows ? windows->GetAllWindows() : std::vector<ViewController*>{}) {
        const auto state = w->State();
        if (!QuestWindowStarter::RecordOf(w) || state == ViewController::WindowState::Hidden ||
            state == ViewController::WindowState::None)
            continue;
        if (!open || state == ViewController::WindowState::Visible) open = dynamic_cast<QMViewController*>(w);
    }
    if (!open) {
        if (touching_ && closing_) Tap(last_);
        // The town takes taps again once the closed window's blocker and the rewards' flight are gone.
        if (closing_) settle_ = kQuestWindowSettleFrames;
        closing_ = false;
        if (settle_ <= 0) return false;
        --settle_;
        return true;
    }
    if (touching_) {
        Tap(last_);
        return true;
    }
    // Another window than the one tapped: it is read and closed in its turn.
    if (closing_ && closingWindow_.Get() != open) closing_ = false;
    // Hiding, or still opening: wait for it; a tap that missed its button is followed by the window's own close.
    if (open->State() != ViewController::WindowState::Visible) return true;
    if (closing_) {
        if (++closeWait_ > kCloseWaitFrames) {
            closeWait_ = 0;
            open->Close();
        }
        return true;
    }
    closeWait_ = 0;
    auto* layers = InstancesManager::SceneLayersManager();
    auto* gui = layers ? layers->InterfaceLayer() : nullptr;
    auto* cam = gui ? gui->GetMainCamera() : nullptr;
    const auto record = QuestWindowStarter::RecordOf(open);
    const std::string name = record ? record->Name : std::string("?");
    // The quest window closes through its done button; a quest met before its window opened turns the page
    // to its end text first. Without a shown button (a quest in progress) the window is closed.
    auto* quest = dynamic_cast<QuestViewController*>(open);
    auto* done = quest ? quest->doneButton.Get(quest) : nullptr;
    if (done && !done->activeInHierarchy()) done = nullptr;
    if (quest && quest->DoneTurnsPage() && done && cam) {
        engine::Debug::Log("Autoplay: turned the quest window to its end text with Next: " + name);
        const auto p = cam->WorldToScreenPoint(done->transform()->position());
        Tap({p.x, p.y});
        return true;
    }
    auto* button = quest ? done : open->closeButton.Get(open);
    engine::Debug::Log("Autoplay: closed the quest window of " + name);
    closedQuestWindows_.push_back(name);
    closing_ = true;
    closingWindow_ = open;
    if (!button || !cam) {
        open->Close();
        return true;
    }
    const auto p = cam->WorldToScreenPoint(button->transform()->position());
    Tap({p.x, p.y});
    return true;
}

bool TownMapAutoplay::TapInterface(engine::GameObject* target) {
    auto* layers = InstancesManager::SceneLayersManager();
    auto* gui = layers ? layers->InterfaceLayer() : nullptr;
    auto* cam = gui ? gui->GetMainCamera() : nullptr;
    if (!target || !cam) return false;
    const auto p = cam->WorldToScreenPoint(target->transform()->position());
    Tap({p.x, p.y});
    return true;
}

void TownMapAutoplay::Tick() {
    if (CloseQuestWindow()) {
        // A quest window that came over the town as the sector was tapped took the tap: it is tapped again.
        if (state_ == State::WaitMenu || (state_ == State::WaitPreview && !menuTapped_)) state_ = State::TapSector;
        return;
    }
    if (state_ == State::Idle || state_ == State::Done) return;
    auto* sector = MapController::IsExists() ? MapController::FindMapSectorContainingLocation(location_) : nullptr;
    if (!sector) return Fail("no sector of the town map shows " + location_);
    switch (state_) {
        case State::TapSector: {
            engine::Vector2 at = last_;
            if (!touching_ && !SectorTapPoint(*sector, at)) {
                if (!sector->mainCamera.Get()) return Fail("no camera shows the map");
                if (++waitFrames_ > kMenuWaitFrames) Fail("the sector " + sector->SectorName + " never took a tap");
                break;
            }
            if (!Tap(at)) break;
            engine::Debug::Log("Autoplay: sector " + sector->SectorName);
            menuTapped_ = false;
            waitFrames_ = 0;
            settleFrames_ = 0;
            // A sector of one location opens its preview at once.
            state_ = sector->Sector() && sector->Sector()->Locations.size() == 1 ? State::WaitPreview : State::WaitMenu;
            break;
        }
        case State::WaitMenu: {
            auto* menu = sector->LocationMenu();
            auto* ring = menu ? menu->Ring(0) : nullptr;
            if (!ring || !ring->IsOpen() || ring->IsAnimating()) {
                if (++waitFrames_ > kMenuWaitFrames) Fail("the menu of " + sector->SectorName + " did not open");
                break;
            }
            const auto count = sector->Sector() ? sector->Sector()->Locations.size() : 0;
            engine::Debug::Log("Autoplay: menu of " + sector->SectorName + " with " + std::to_string(count) +
                               " locations");
            state_ = State::TapButton;
            break;
        }
        case State::TapButton: {
            auto* menu = sector->LocationMenu();
            LocationMenuButton* wanted = nullptr;
            for (int i = 0; menu && i < LocationMenuView::MaxButtons && !wanted; ++i)
                if (auto* b = menu->Button(i); b && b->model && b->model->GetFullPath() == location_) wanted = b;
            auto* pad = wanted ? wanted->Button.Get(wanted) : nullptr;
            if (!touching_ && !pad) return Fail("the menu of " + sector->SectorName + " has no button of " + location_);
            engine::Vector2 at = last_;
            if (!touching_ && !ScreenPoint(*sector, *pad->transform(), at)) return Fail("no camera shows the menu");
            if (Tap(at)) {
                engine::Debug::Log("Autoplay: tapped " + location_ + " in the menu");
                menuTapped_ = true;
                state_ = State::WaitPreview;
                waitFrames_ = 0;
                settleFrames_ = 0;
            }
            break;
        }
        case State::WaitPreview: {
            auto* preview = ShownPreview();
            if (!preview) {
                // The town answered with a message instead (a level too low): read, closed, and given up.
                if (auto* box = autoplay::VisibleWindow<MessageBoxViewController>()) {
                    box->Close();
                    return Fail("a message came instead of the preview of " + location_);
                }
                if (++waitFrames_ > kMenuWaitFrames) Fail("the preview of " + location_ + " did not open");
                break;
            }
            // Start closes the window: the leaderboard pane first slides in and its rows come from the backend,
            // so that the preview is seen whole (a pane that never settles holds the press for a bounded time).
            if (auto* pane = preview->hoTopListWindow.Get();
                pane && !(pane->SlidIn() && pane->Answered()) && ++settleFrames_ < kMenuWaitFrames)
                break;
            if (auto* pane = preview->unlockLocationWindow.Get(preview);
                pane && pane->activeSelf() && preview->LocationData && !preview->LocationData->ItemsNeeded.empty()) {
                state_ = State::PressUnlock;
                break;
            }
            engine::Debug::Log("Autoplay: preview of " + location_ + ", energy cost " +
                               std::to_string(preview->energyPrice));
            engine::Debug::Log("Autoplay: the preview shows " + std::to_string(LeaderboardRows(*preview)) +
                               " leaderboard rows and " + std::to_string(PicturedRewardCells(*preview)) +
                               " pictured reward cells");
            state_ = State::PressStart;
            break;
        }
        case State::PressUnlock: {
            auto* preview = ShownPreview();
            auto* pane = preview ? preview->unlockLocationWindow.Get(preview) : nullptr;
            auto* unlock = pane ? pane->GetComponent<UnlockLocationWindowViewController>() : nullptr;
            if (!touching_) {
                if (!unlock) return Fail("the preview of " + location_ + " has no unlock pane");
                if (!unlock->IsAllItemsFound()) return Fail(location_ + " is locked and its key items are not held");
                if (!TapInterface(unlock->buyButton.Get(unlock)))
                    return Fail("the unlock pane of " + location_ + " has no button to press");
            } else if (Tap(last_)) {
                engine::Debug::Log("Autoplay: pressed the unlock button of " + location_);
                state_ = State::WaitUnlocked;
                waitFrames_ = 0;
            }
            break;
        }
        case State::WaitUnlocked: {
            auto* preview = ShownPreview();
            auto* pane = preview ? preview->unlockLocationWindow.Get(preview) : nullptr;
            if (pane && pane->activeSelf()) {
                if (++waitFrames_ > kMenuWaitFrames) Fail("the unlock pane of " + location_ + " stayed");
                break;
            }
            engine::Debug::Log("Autoplay: unlocked " + location_);
            state_ = State::WaitPreview;
            break;
        }
        case State::PressStart: {
            auto* preview = ShownPreview();
            auto* start = preview ? preview->enterButton.Get(preview) : nullptr;
            engine::Vector2 at = last_;
            if (!touching_) {
                auto* layers = InstancesManager::SceneLayersManager();
                auto* gui = layers ? layers->InterfaceLayer() : nullptr;
                auto* cam = gui ? gui->GetMainCamera() : nullptr;
                if (!start || !cam) return Fail("the preview of " + location_ + " has no Start to press");
                const auto p = cam->WorldToScreenPoint(start->transform()->position());
                at = {p.x, p.y};
            }
            if (Tap(at)) state_ = State::Done;
            break;
        }
        default:
            break;
    }
}
