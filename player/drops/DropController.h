#pragma once
// The one drop manager: keeps the saved list of pending drops ("Drops" in the generic data), places new
// drops near their source, shows them as drop items in the drops panel of the current scene, and applies
// every drop still on screen when the scene starts ending. Also the starter of the drops panel window
// ("Drop"/"DropsPanel").
//
// Positions are world units of the scene camera. Between DeInit and the next ShowDropsWithInit nothing is
// shown: drops accumulate as records and fly out of their saved sources in the next scene.
#include <memory>
#include <string>
#include <vector>

#include "core/startup/BaseLogicController.h"
#include "gui/windows/IWindowStarter.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/engine/resources/Resources.h"
#include "player/drops/DropData.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
class DropGUIItem;
class ViewController;

class DropController : public LogicControllerSingleton<DropController>, public IWindowStarter {
public:
    // Which drop item shows a record, by its item path.
    enum class Kind { Coins, Crystals, XP, Energy, Coupons, CollectionItem, Amulet, Clothes, RedReward, Item };

    static inline const std::string TemplatePath = "GUI/Drop/DropTemplate";
    static constexpr float DistanceInPix = Drops::DistanceInPix;  // spacing of drops, merge radius
    static constexpr float InjectionArea = 150;                   // half-width of the square around a source
    static constexpr int PlacementTries = 100;
    // No drop is pending any more.
    static inline engine::Event<> OnDropsCleared;

    DropController();

    // ---- scene binding
    // Binds the scene camera, the anchor the drops are placed against, and opens the drops panel.
    void Init(engine::GameObject* dropsCenter);
    // Once per scene: shows every saved record, flying from its saved source.
    void ShowDropsWithInit();
    // Applies every drop on screen at once and unbinds; run at the start of the scene's ending.
    void DeInit();

    // ---- making drops; count < 1 or an empty path makes none
    std::shared_ptr<DropData> AddDrop(const std::string& itemPath, int count, engine::Vector3 pos);
    std::shared_ptr<DropData> AddDrop(const std::string& itemPath, int count) { return AddDrop(itemPath, count, {}); }
    Drops::Added AddDrop(const std::string& name, int count, engine::Vector3 position, engine::Vector3 srcPosition);
    // Places it free and visible near pos; a merged drop returns none (the existing item grants the sum).
    DropGUIItem* AddAndShowDrop(const std::string& name, int count, engine::Vector3 pos,
                                ResourceAnalytics::ItemType origin, const std::string& originID,
                                bool showManually = false);
    // At the scene camera; before any Init only recorded at the origin, returning none.
    DropGUIItem* AddAndShowDrop(const std::string& name, int count, ResourceAnalytics::ItemType origin,
                                const std::string& originID, bool showManually = false);
    // None unless drops are shown in this scene, or when the drop template is missing (the record stays).
    DropGUIItem* ShowDrop(const std::shared_ptr<DropData>& data, engine::Vector3 sourcePosition,
                          bool showManually = false);
    // Grants the records at once, without a flight, and takes them off the pending list.
    void ApplyDrop(const std::vector<std::shared_ptr<DropData>>& records);

    // ---- removing and asking
    // The item has landed: its record (if still pending) and the item go.
    void RemoveDrop(DropGUIItem* item);
    void RemoveDrop(const std::string& name, engine::Vector3 position);
    void RemoveDrop(const std::string& name);
    // Takes exactly this record off the pending list (the grant of its item just ran).
    void RemoveRecord(const std::shared_ptr<DropData>& data);
    bool HasActiveDrops() const;
    bool AreDropsExist() const;
    bool IsHereDrop(const std::string& name) const;
    // The count of the first record of that name less than DistanceInPix from pos; 0 when none.
    int GetCountFromDrop(const std::string& name, engine::Vector3 pos) const;

    const std::vector<std::shared_ptr<DropData>>& DropItems() const;
    std::vector<DropGUIItem*> DropGUIItems() const;
    ViewController* DropsPanel() const { return dropsPanel.Get(); }
    engine::Camera* MainCamera() const { return mainCamera.Get(); }
    bool Initialized() const { return initialized; }

    static Kind KindOf(const std::string& itemPath);
    // A new object carrying the drop item of the record's kind (from the template when `fromTemplate`).
    DropGUIItem* CreateDropGUIItem(const std::shared_ptr<DropData>& data, bool fromTemplate);

    // ---- window starter of the drops panel
    std::string GetGroup() const override { return "Drop"; }
    std::string GetName() const override { return "DropsPanel"; }
    void SetupModels(ViewController*) override {}

protected:
    void InternalDispose() override;

private:
    // Up to PlacementTries candidates around pos; the first free (and visible when asked) one, else the last.
    engine::Vector3 PickPlace(engine::Vector3 pos, bool visible) const;
    bool Occupied(engine::Vector3 candidate) const;
    void ClearedCheck();
    void OnLevelStartEnding();
    // Destroys the panel this binding opened.
    void TakeDownPanel();
    // Drops records that cannot be granted, naming each.
    void ValidateRecords();

    std::shared_ptr<Drops> dropsModel;
    std::shared_ptr<const engine::Template> TemplateDrop;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::GameObject> FollowToObject;
    engine::Ref<ViewController> dropsPanel;
    std::vector<engine::Ref<DropGUIItem>> dropGUIItems;
    bool initialized = false;
    engine::Connection levelEnding_{};
};
