/*
 * Runs a map sector from tap to preview. ShowSelection records a hint in curHintedLocation,
 * RealShowSelection starts the highlight and the camera zoom, and OnZoomOutInPointFinished reads
 * the hint to choose between the timed arrow and the location menu. From then on a camera move,
 * the menu's closing or the arrow's timer leads to HideSelection, which undoes hooks, tweens and
 * hint. The handlers capture the raw object, so the stored connections have to be removed before
 * it goes. The label code at the end fits a plate to the sector's localised name.
 */
#include "town/map/MapSector.h"

#include <algorithm>

#include "content/audio/AudioManager.h"
#include "content/bundles/AssetBundlesManager.h"
#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "gui/common/MessageBox.h"
#include "gui/windows/WindowsManager.h"
#include "ho/LocationModel.h"
#include "ho/launch/UniversalController.h"
#include "ho_ui/windows/HOPreviewWindowController.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/TextMesh.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scenes/DelayedCalls.h"
#include "platform/tween/TweenEngine.h"
#include "player/PlayerController.h"
#include "scene/CameraZoomer.h"
#include "scene/InputSink.h"
#include "scene/SceneLayer.h"
#include "scene/SceneLayersManager.h"
#include "town/map/LocationMenuView.h"
#include "town/map/MapController.h"
#include "town/map/SectorModel.h"
#include "town/npc/Monster.h"

namespace {
// One name shared by Invoke and CancelInvoke, so that a camera move can cancel the arrow's pending
// hide.
const char* const HideSelectionCall = "HideSelection";

// Falls back to level 1 while there is no game state or no player profile.
int PlayerLevel() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto profile = state ? state->GetModel<PlayerInfoModel>(PlayerInfoModel::Path) : nullptr;
    return profile ? profile->Level() : 1;
}

}  // namespace

// ---- creation and lock

void MapSector::OnCreate() {
    SceneBehaviourEx::OnCreate();
    ConnectInputSink();
    sector = MapController::GetSectorModel(SectorName);
    if (!sector) engine::Debug::LogError("MapSector " + name() + ": no sector node Map." + SectorName);
    // A sector without a node is listed too, so users of mapSectors have to expect a null
    // `sector`.
    MapController::Instance()->mapSectors.emplace_back(this);
}

void MapSector::Start() {
    if (auto* layer = GetSceneLayer()) mainCamera = layer->GetMainCamera();
    if (auto* sprite = selectionSprite.Get(this)) {
        // The highlight is switched on just for the measuring and stays hidden until a selection
        // shows it.
        sprite->gameObject()->SetActive(true);
        MeasureSelection();
        sprite->gameObject()->SetActive(false);
    }
    if (auto* label = mapLabel.Get(this)) label->Init(this);
    UpdateLockSector();
    if (PlayerController::IsExists())
        level_ = PlayerController::Instance()->PlayerInfo()->OnLevelChanged.Add([this] { UpdateLockState(); });
    // Set last: until then UpdateLockState ignores requests, and the call above has already set
    // the first lock state.
    started = true;
}

void MapSector::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    OnOpenMenu.Clear();
    OnCloseMenu.Clear();
    UnhookCamera();
    DisconnectInputSink();
    // The list holds weak references, so entries whose sector is already gone are dropped along
    // with this one.
    if (MapController::IsExists())
        std::erase_if(MapController::Instance()->mapSectors, [this](const auto& s) { return !s || s == this; });
    if (level_ && PlayerController::IsExists())
        PlayerController::Instance()->PlayerInfo()->OnLevelChanged.Remove(level_);
    level_ = {};
}

// Can be called again without doubling the handlers: each sink is hooked only while none is held
// for it. A label sink that was absent the first time is picked up by a later call.
void MapSector::ConnectInputSink() {
    if (!sinkHeld_) {
        auto* sink = InputSinkSafe();
        sinkHeld_ = sink;
        up_ = sink->OnUp.Add([this](engine::GameObject* sender) { OnUp(sender); });
    }
    if (!labelSinkHeld_)
        if (auto* label = LabelInpuSink.Get(this)) {
            labelSinkHeld_ = label;
            labelUp_ = label->OnUp.Add([this](engine::GameObject* sender) { OnUp(sender); });
        }
}

void MapSector::DisconnectInputSink() {
    // The cast holds because ConnectInputSink stores nothing but InputSink objects in these two
    // references.
    if (auto* sink = static_cast<InputSink*>(sinkHeld_.Get())) sink->OnUp.Remove(up_);
    if (auto* label = static_cast<InputSink*>(labelSinkHeld_.Get())) label->OnUp.Remove(labelUp_);
    sinkHeld_.Reset();
    labelSinkHeld_.Reset();
}

// Shows the lock only when each location is above the player's level. At level 5, locations
// needing 7 and 9 lock the sector, while 5 and 9 do not, since 5 is already reached. A link that
// yields no location counts as open, and a sector without locations is not locked.
void MapSector::UpdateLockSector() {
    if (!sector || sector->LocationModels().empty()) {
        LockSector(false);
        return;
    }
    const int level = PlayerLevel();
    bool allAbove = true;
    for (const auto& link : sector->LocationModels()) {
        const auto location = link ? link->Model() : nullptr;
        if (!location || location->NeededLevel() <= level) allAbove = false;
    }
    LockSector(allAbove);
}

void MapSector::UpdateLockState() {
    if (started) UpdateLockSector();
}

void MapSector::LockSector(bool lock) {
    if (auto* icon = lockAllLevelsIcon.Get(this)) icon->SetActive(lock);
}

// ---- taps and locations

void MapSector::OnUp(engine::GameObject*) {
    if (!sector) return;  // no node: logged at creation, the object stays inert
    // With the menu open a tap on the sector only closes it; the return also skips the click
    // sound.
    if (auto* menu = locationMenu.Get()) {
        menu->Close();
        return;
    }
    const auto count = sector ? sector->Locations.size() : 0;
    // Several locations go through the zoom and the menu, a single one takes the same level check
    // as a menu entry, and with none only the sound plays.
    if (count > 1)
        ShowSelection("");
    else if (count == 1 && !sector->LocationModels().empty() && sector->LocationModels()[0])
        locationMenu_OnClick(sector->LocationModels()[0]->Model());
    if (auto* audio = AudioManager::Instance()) audio->PlaySoundInGroup("Effects", "click_2");
}

void MapSector::locationMenu_OnClick(const std::shared_ptr<LocationModel>& location) {
    if (!location) {
        engine::Debug::LogError("MapSector " + SectorName + ": a menu entry names no location");
        return;
    }
    // The needed level itself is enough: level 7 opens a location that needs 7, level 6 gets the
    // message.
    if (PlayerLevel() >= location->NeededLevel()) {
        StartLocation(location);
        return;
    }
    std::string text = LocalizationManager::GetLocalizedString("ID_Text_MessageNotEnoughLevel");
    const std::string level = std::to_string(location->NeededLevel());
    // Only the first {0} is replaced, and a translation without the placeholder is shown as it
    // stands.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, level);
    auto info = std::make_shared<MessageBox::Info>("ID_Text_MessageNotEnoughLevel");
    info->messageText = text;
    MessageBox::ShowMessageBox(nullptr, info);
}

// Opens no preview while another non-initial window exists, so previews do not stack over it. The
// menu is closed in either case, also for a null location.
void MapSector::StartLocation(const std::shared_ptr<LocationModel>& location) {
    auto* windows = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    if (location && !(windows && windows->IsNonInitialWindowsExist())) {
        engine::Debug::Log("MapSector " + SectorName + ": opens the preview of " + location->GetFullPath());
        HOPreviewWindowController::ShowPreviewWindow(location);
    }
    if (auto* menu = locationMenu.Get()) menu->Close();
}

// ---- selection and menu

void MapSector::UnhookCamera() {
    if (auto* zoomer = CameraZoomer::Instance()) {
        zoomer->OnZoomOutFinished.Remove(zoomFinished_);
        zoomer->OnZoomOutFinished.Remove(zoomOutDone_);
        zoomer->OnStartMove.Remove(moved_);
        zoomer->OnZoom.Remove(zoomed_);
    }
    // The handles are cleared even when the zoomer is already gone, so none of them is used again.
    zoomFinished_ = zoomOutDone_ = moved_ = zoomed_ = {};
}

void MapSector::ShowSelection(const std::string& hintedLocation) {
    // These handlers take a camera movement as the end of the selection. They must go before
    // RealShowSelection moves the camera, or the sector's own zoom would hide what it is about to
    // show. zoomFinished_ stays, because a zoom still under way needs it to finish.
    if (auto* zoomer = CameraZoomer::Instance()) {
        zoomer->OnZoomOutFinished.Remove(zoomOutDone_);
        zoomer->OnStartMove.Remove(moved_);
        zoomer->OnZoom.Remove(zoomed_);
        zoomOutDone_ = moved_ = zoomed_ = {};
    }
    if (!hintedLocation.empty()) {
        const auto& links = sector ? sector->LocationModels() : std::vector<SectorModel::LocationLink>{};
        // In a one-location sector there is nothing to choose in a menu, so a non-empty hint of
        // any kind gives the arrow.
        if (hintedLocation == SectorHint || links.size() == 1) {
            ShowArrow();
            curHintedLocation = ArrowHint;
        } else {
            // The hint becomes an index: the path of the second location gives 1. A path that
            // matches none leaves curHintedLocation as it was.
            for (std::size_t i = 0; i < links.size(); ++i)
                if (links[i] && links[i]->Path() == hintedLocation) {
                    curHintedLocation = static_cast<int>(i);
                    // ShowMenu does not build a second menu, so one that is already open has to be
                    // told of the new hint here.
                    if (auto* menu = locationMenu.Get()) {
                        menu->HintedLocation = curHintedLocation;
                        menu->ShowHint(true);
                    }
                    break;
                }
        }
    }
    RealShowSelection();
}

void MapSector::ShowArrow() {
    // The arrow object is reused until HideSelection lets go of it.
    if (!arrow) {
        const auto tpl = engine::Resources::LoadTemplate(ArrowTemplate);
        auto* obj = tpl ? engine::Resources::Instantiate(*tpl, transform()) : nullptr;
        if (!obj) {
            engine::Debug::LogError("MapSector " + SectorName + ": no hint arrow template " + ArrowTemplate);
            return;
        }
        if (auto* layer = GetSceneLayer()) layer->AddNewSceneObject(gameObject(), obj);
        arrow = obj;
    }
    auto* obj = arrow.Get();
    // Half the height of the sector's sprite, else of its box collider, else 0. For a height of
    // 120 the arrow starts at 60 and swings down to 35 and back, one second each way.
    float h = 0;
    if (auto* sprite = GetSprite())
        h = sprite->GetBounds().size().y / 2;
    else if (auto* box = gameObject()->GetComponent<engine::BoxCollider>())
        h = box->size().y / 2;
    obj->SetActive(true);
    if (auto* sprite = obj->GetComponent<engine::AtlasSprite>()) sprite->SetColor({1, 1, 1, 1});
    // A bounce still running would go on moving the arrow away from the start position set next.
    engine::TweenEngine::cancel(obj);
    obj->transform()->SetLocalPosition({0, h, 0});
    engine::TweenEngine::moveLocal(obj, engine::Vector3{0, h - 25, 0}, 1.f)
        .setEase(engine::EaseType::easeInOutSine)
        .setLoopPingPong();
}

void MapSector::MeasureSelection() {
    if (auto* sprite = selectionSprite.Get(this)) {
        const auto size = sprite->GetBounds().size();
        const auto scale = sprite->transform()->lossyScale();
        selectionSpriteSize = {size.x * scale.x, size.y * scale.y, size.z * scale.z};
    }
}

void MapSector::RealShowSelection() {
    // A request during a zoom starts no second one. ShowSelection has stored its hint by then, and
    // the running zoom acts on it when it ends.
    if (zooming) return;
    if (auto* sprite = selectionSprite.Get(this)) {
        auto* obj = sprite->gameObject();
        // Stops a fade-out left from HideSelection, whose end would switch the highlight off
        // again.
        engine::TweenEngine::cancel(obj);
        obj->SetActive(true);
        engine::TweenEngine::alphaSprite(sprite, 1, 0.33f).setEase(engine::EaseType::easeOutSine);
        MeasureSelection();
    }
    if (auto* zoomer = CameraZoomer::Instance()) {
        zoomFinished_ = zoomer->OnZoomOutFinished.Add([this] { OnZoomOutInPointFinished(); });
        // Raised before the zoom is asked for, so that a finish reported within the call still
        // leaves it false.
        zooming = true;
        zoomer->ZoomOutInPoint(GetSectorPosition(), 0.5f, 2);
    } else {
        // No camera to move (a map without zoomer): the zoom is over at once.
        zooming = true;
        OnZoomOutInPointFinished();
    }
    if (MapController::IsExists())
        for (const auto& m : MapController::Instance()->npcs)
            if (auto* monster = m.Get()) monster->HideArrow();
}

// Ends the zoom phase. The one-time finish handler is exchanged for three that wait for the next
// camera movement, which closes the selection. An override has to come back here, since nothing
// else lowers `zooming` and RealShowSelection refuses to run while it is set.
void MapSector::OnZoomOutInPointFinished() {
    if (auto* zoomer = CameraZoomer::Instance()) {
        zoomer->OnZoomOutFinished.Remove(zoomFinished_);
        zoomFinished_ = {};
        zoomed_ = zoomer->OnZoom.Add([this](float, float, float) { OnCameraZoomOrMove(); });
        moved_ = zoomer->OnStartMove.Add([this](engine::Vector2) { OnCameraZoomOrMove(); });
        zoomOutDone_ = zoomer->OnZoomOutFinished.Add([this] { OnCameraZoomOrMove(); });
    }
    zooming = false;
    if (curHintedLocation == ArrowHint)
        engine::DelayedCalls::Invoke(this, HideSelectionCall, ArrowHideSeconds, [this] { HideSelection(); });
    else
        ShowMenu();
}

// Builds the menu only when none is open and the sector has several locations. The hint is used up
// in any case, so the next selection starts without one.
void MapSector::ShowMenu() {
    if (!locationMenu && sector && sector->Locations.size() > 1) {
        const auto tpl = engine::Resources::LoadTemplate(MenuTemplate);
        auto* obj = tpl ? engine::Resources::Instantiate(*tpl, transform()) : nullptr;
        auto* menu = obj ? obj->GetComponent<LocationMenuView>() : nullptr;
        if (!menu) {
            engine::Debug::LogError("MapSector " + SectorName + ": no location menu template " + MenuTemplate);
            // An instance without the LocationMenuView component is of no use and would otherwise
            // stay on the map.
            if (obj) engine::GameObject::Destroy(obj);
        } else {
            if (auto* layer = GetSceneLayer()) layer->AddNewSceneObject(gameObject(), obj);
            locationMenu = menu;
            menu->Init(sector, curHintedLocation, GetLocationMenuPosition());
            // Both handlers are in place before Show, so an event raised during that call is not
            // missed.
            menuOpened_ = menu->MenuOpened.Add([this] { locationMenu_OnOpenWindow(); });
            menuClosed_ = menu->MenuClosed.Add([this] { locationMenu_OnHideWindow(); });
            menu->Show();
            StopHintedStart();
            // The index is passed by value because curHintedLocation is reset below, long before
            // the wait is over. With NoHint, -1, the routine runs out without starting anything.
            hintedStart_ = StartRoutine(StartHintedLocation(curHintedLocation));
        }
    }
    curHintedLocation = NoHint;
}

engine::Routine MapSector::StartHintedLocation(int index) {
    co_await engine::WaitSeconds{HintedStartSeconds};
    // Cleared before StartLocation: that closes the menu, whose closing leads to HideSelection and
    // StopHintedStart, which would then stop the routine that is still running.
    hintedStart_ = {};
    const auto& links = sector ? sector->LocationModels() : std::vector<SectorModel::LocationLink>{};
    // The range is checked after the wait against the links as they are then; negative hint values
    // fail the first test.
    if (index >= 0 && static_cast<std::size_t>(index) < links.size() && links[std::size_t(index)])
        StartLocation(links[std::size_t(index)]->Model());
}

void MapSector::StopHintedStart() {
    if (hintedStart_) StopRoutine(hintedStart_);
    hintedStart_ = {};
}

void MapSector::locationMenu_OnOpenWindow() {
    if (auto* menu = locationMenu.Get()) {
        menu->MenuOpened.Remove(menuOpened_);
        // Entries react only from here on, once the menu reports itself open.
        menuClick_ = menu->OnClick.Add([this](std::shared_ptr<LocationModel> l) { locationMenu_OnClick(l); });
    }
    menuOpened_ = {};
    OnOpenMenu.Raise();
}

// The common end of each way of closing the menu: a tap on the sector, a started location or a
// camera movement all arrive here, and the highlight fades with it.
void MapSector::locationMenu_OnHideWindow() {
    if (auto* menu = locationMenu.Get()) menu->MenuClosed.Remove(menuClosed_);
    menuClosed_ = {};
    OnCloseMenu.Raise();
    HideSelection();
}

void MapSector::OnCameraZoomOrMove() {
    if (auto* menu = locationMenu.Get()) {
        // Closing is enough, since locationMenu_OnHideWindow then hides the selection.
        menu->Close();
        return;
    }
    // Without a menu the arrow's hide may still be pending; it is cancelled so that it cannot cut
    // short a later selection.
    engine::DelayedCalls::CancelInvoke(this, HideSelectionCall);
    HideSelection();
}

// Safe to reach from any stage after the zoom: it drops the camera hooks and the hinted start
// first, so neither can act on a selection that is fading out.
void MapSector::HideSelection() {
    UnhookCamera();
    StopHintedStart();
    if (auto* sprite = selectionSprite.Get(this)) {
        auto* obj = sprite->gameObject();
        engine::TweenEngine::cancel(obj);
        // The highlight may be destroyed during the fade, so the callback checks a weak reference
        // before switching it off.
        engine::Ref<engine::GameObject> held = obj;
        engine::TweenEngine::alphaSprite(sprite, 0, 0.33f).setEase(engine::EaseType::easeOutSine).setOnComplete([held] {
            if (auto* o = held.Get()) o->SetActive(false);
        });
    }
    // The hint still tells here whether the arrow is the thing on show, so it is reset only at the
    // end.
    if (curHintedLocation == ArrowHint)
        if (auto* obj = arrow.Get(); obj && obj->activeSelf()) {
            engine::Ref<engine::GameObject> held = obj;
            engine::TweenEngine::cancel(obj);
            if (auto* sprite = obj->GetComponent<engine::AtlasSprite>())
                engine::TweenEngine::alphaSprite(sprite, 0, 0.5f).setOnComplete([held] {
                    if (auto* o = held.Get()) engine::GameObject::Destroy(o);
                });
            else
                engine::GameObject::Destroy(obj);
            // Let go at once while the old arrow fades for half a second and destroys itself; a
            // new ShowArrow in that time makes a fresh one.
            arrow.Reset();
        }
    curHintedLocation = NoHint;
}

engine::GameObject* MapSector::GetLabelPositionObject() {
    auto* sprite = selectionSprite.Get(this);
    return sprite ? sprite->gameObject() : nullptr;
}

engine::Vector3 MapSector::GetLocationMenuPosition() const {
    auto* sprite = selectionSprite.Get(this);
    const engine::Vector3 p = sprite ? sprite->transform()->position() : transform()->position();
    // A highlight at x 100 and y 40, 200 wide and 150 high, puts the menu at x 100 + 100 - 55 =
    // 145 and y 40 + 15 = 55.
    return {p.x + selectionSpriteSize.x * 0.5f - 55, p.y + selectionSpriteSize.y * 0.1f, p.z};
}

engine::Vector2 MapSector::GetSectorPosition() const {
    auto* cam = mainCamera.Get();
    if (!cam) return {};
    const auto s = cam->WorldToScreenPoint(transform()->position());
    return {s.x, s.y};
}

// ---- the label

void MapLabel::Init(MapSector* sector) {
    srcSector = sector;
    const auto p = transform()->localPosition();
    // Only the depth is replaced; the label keeps its place in x and y.
    transform()->SetLocalPosition({p.x, p.y, Depth});
    auto* text = ForegroundText.Get(this);
    if (!text || !sector) return;
    text->text = LocalizationManager::GetLocalizedString("ID_Text_Map." + sector->SectorName);
    text->Commit();
    if (auto* background = LabelBackground.Get(this)) {
        // The plate: the text's width and a margin, at least 25 units, and at least 30 units high.
        const auto frame = background->GetBounds().size();
        const auto scale = text->transform()->localScale();
        const float width = std::max(25.f, text->EstimatedWidth() * scale.x + 18);
        const float height = std::max(30.f, scale.y);
        const auto old = background->scale();
        // The wanted size is divided by the present frame and applied to the present scale: a text
        // 100 wide at scale 1 needs 118, so a frame of 59 at scale 1 is set to 2. An empty frame
        // is left alone, as it would mean dividing by zero.
        if (frame.x > 0 && frame.y > 0) background->SetScale({width / frame.x * old.x, height / frame.y * old.y, 1});
    }
}

QM_COMPONENT(MapSector, "MapSector");
QM_COMPONENT(MapLabel, "MapLabel");

void MapSector::Describe(engine::Schema<MapSector>& s) {
    // Only the fields given from outside are described; the camera, node, menu and arrow are
    // filled in at run time.
    s.Field("LabelInpuSink", &MapSector::LabelInpuSink)
        .Field("SectorName", &MapSector::SectorName)
        .Field("selectionSprite", &MapSector::selectionSprite)
        .Field("mapLabel", &MapSector::mapLabel)
        .Field("lockAllLevelsIcon", &MapSector::lockAllLevelsIcon);
}

void MapLabel::Describe(engine::Schema<MapLabel>& s) {
    s.Field("LabelBackground", &MapLabel::LabelBackground).Field("ForegroundText", &MapLabel::ForegroundText);
}
