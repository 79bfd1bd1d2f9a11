#pragma once
// One district of the town map: a tappable object with a highlight sprite, a name label and a lock icon, bound
// to the sector node "Map." + SectorName. A tap on a sector of several locations zooms onto it, highlights it and
// opens its location menu; a one-location sector starts its location at once. Asked to show itself, it points at
// the whole sector with a bouncing arrow, or pre-selects one location of its menu, which starts by itself 2 s
// after the menu opens.
//
// Index: ---- creation and lock, ---- taps and locations, ---- selection and menu (in the source as well).
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/ui/UIFields.h"

class InputSink;
class LocationMenuView;
class LocationModel;
class MapLabel;
class SectorModel;
namespace engine {
class AtlasSprite;
class Camera;
class TextMesh;
}  // namespace engine

class MapSector : public SceneBehaviourEx {
public:
    static inline const std::string SectorHint = "#SECTOR#";  // point at the whole sector
    static inline const std::string ArrowTemplate = "Map/HintArrow";
    static inline const std::string MenuTemplate = "GUI/Map/LocationMenu";
    static constexpr float HintedStartSeconds = 2;
    static constexpr float ArrowHideSeconds = 3;
    static constexpr int NoHint = -1, ArrowHint = -2;

    engine::Event<> OnOpenMenu, OnCloseMenu;
    engine::ui::ObjectRef<InputSink> LabelInpuSink;  // taps on the label count as taps on the sector
    std::string SectorName;
    engine::ui::ObjectRef<engine::AtlasSprite> selectionSprite;  // the highlight; anchor of the label and menu
    engine::ui::ObjectRef<MapLabel> mapLabel;
    engine::ui::ObjectRef<engine::GameObject> lockAllLevelsIcon;  // shown when every location needs a higher level
    engine::Ref<engine::Camera> mainCamera;
    engine::Vector3 selectionSpriteSize;  // world size of the highlight
    std::shared_ptr<SectorModel> sector;
    bool started = false;
    engine::Ref<LocationMenuView> locationMenu;
    engine::Ref<engine::GameObject> arrow;
    bool zooming = false;
    int curHintedLocation = NoHint;  // NoHint, ArrowHint, or an index into the sector's locations

    LocationMenuView* LocationMenu() const { return locationMenu.Get(); }
    const std::shared_ptr<SectorModel>& Sector() const { return sector; }

    // ---- creation and lock
    virtual void UpdateLockSector();
    void UpdateLockState();
    void LockSector(bool lock);
    void ConnectInputSink();
    void DisconnectInputSink();

    // ---- taps and locations
    virtual void OnUp(engine::GameObject* sender);
    void locationMenu_OnClick(const std::shared_ptr<LocationModel>& location);
    // Opens the location's preview over the map.
    virtual void StartLocation(const std::shared_ptr<LocationModel>& location);

    // ---- selection and menu
    // "#SECTOR#": the arrow over the sector; a location path: that location pre-selected; "": no hint.
    virtual void ShowSelection(const std::string& hintedLocation);
    virtual void OnZoomOutInPointFinished();
    virtual void HideSelection();
    void ShowMenu();
    void ResetHint() { curHintedLocation = NoHint; }
    engine::GameObject* GetLabelPositionObject();
    // The highlight's position moved right by half its width less 55 and up by a tenth of its height.
    engine::Vector3 GetLocationMenuPosition() const;
    // The sector's screen point through the main camera; zero without one.
    engine::Vector2 GetSectorPosition() const;

    static void Describe(engine::Schema<MapSector>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;
    void Start() override;

private:
    void RealShowSelection();
    void MeasureSelection();
    void ShowArrow();
    void UnhookCamera();
    void OnCameraZoomOrMove();
    void locationMenu_OnOpenWindow();
    void locationMenu_OnHideWindow();
    void StopHintedStart();
    engine::Routine StartHintedLocation(int index);

    engine::Connection up_{}, labelUp_{}, level_{}, zoomFinished_{}, zoomed_{}, moved_{}, zoomOutDone_{};
    engine::Connection menuOpened_{}, menuClosed_{}, menuClick_{};
    engine::Ref<engine::Component> sinkHeld_, labelSinkHeld_;
    engine::RoutineHandle hintedStart_{};
    int highlightTween_ = -1;
};

// The sector's name plate: a background that fits the localised name "ID_Text_Map." + the sector's name.
class MapLabel : public SceneBehaviourEx {
public:
    static inline const std::string StyleId = "ID_Style_Map_LocationLabel";
    static constexpr float Depth = 55;

    engine::ui::ObjectRef<engine::AtlasSprite> LabelBackground;
    engine::ui::ObjectRef<engine::TextMesh> ForegroundText;
    engine::Ref<MapSector> srcSector;

    void Init(MapSector* sector);

    static void Describe(engine::Schema<MapLabel>& s);
};
