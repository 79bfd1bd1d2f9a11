#pragma once
// One cell of the scratch-card window: a prize under a cap drawn through the cell's own alpha mask. The
// player's press asks the game for this cell; while it scratches, drags erase the mask under the brush, with
// particles at the finger that grow with how much was erased. The game opens it on release, or it opens by
// itself at the end of the play, with a splash.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ScratchMask.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"
#include "player/InventoryModel.h"

class ScratchCardView;
class ScratchCardItemModel;
namespace engine {
class ParticleSystem;
}
namespace engine::ui {
class UISprite;
class UILabel;
class UIPanel;
}  // namespace engine::ui

namespace MiniGames::ScratchCard {

class Cell : public SceneBehaviourEx {
public:
    enum class StateType { Closed = 0, Scratch = 1, Open = 2 };

    engine::Event<Cell*> OnScratchStart;
    engine::Event<Cell*> OnScratchFinish;
    engine::Event<Cell*> OnOpen;

    engine::ui::ObjectRef<engine::ui::UISprite> Icon;
    engine::ui::ObjectRef<engine::ui::UILabel> Label;
    engine::ui::ObjectRef<engine::ui::UISprite> Cap;
    engine::ui::ObjectRef<engine::ui::UIPanel> mask;  // draws the cap through the mask texture
    std::string moveParticles, splashParticles;       // resource paths of the two particle templates

    void Init(ScratchCardView* view, const ScratchCardItemModel& card);
    StateType State() const { return state; }
    const InventoryModel::Item& Item() const { return item; }
    bool HasItem() const { return hasItem; }
    bool IsSelected() const { return isSelected; }
    // The mask drawn now: the cell's own, or an opening mask once opened from closed.
    std::shared_ptr<const engine::AlphaTexture> ClipTexture() const { return clipTexture; }
    ScratchMask* Mask() const { return scratch.get(); }
    engine::GameObject* MoveParticles() const { return move_.Get(); }
    engine::GameObject* SplashParticles() const { return splash_.Get(); }

    // The widget toolkit's press and drag on the cell's collider; a drag moves the finger by `delta`
    // screen units, which the cell keeps as its touch point.
    void OnPress(bool pressed);
    void OnDrag(engine::Vector2 delta);

    void SetItem(const InventoryModel::Item& prize);
    void StartScratch() { state = StateType::Scratch; }
    void Select();
    void Open();
    void OpenDelayed(float delay);

    static void Describe(engine::Schema<Cell>& s);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Vector2 ViewSize() const;
    // The finger in the cell's local units: the touch feed's point through the layer's camera, else the
    // last point moved by `delta` (a toolkit event without a position).
    engine::Vector2 TouchPoint(engine::Vector2 delta);
    engine::Routine OpenLater(float delay);
    // A stopped copy of the template under the cell; null (logged once) when it is missing.
    engine::GameObject* MakeParticles(const std::string& path);
    // Every move system's rate over distance becomes its template's times `intensity`, and the particles go
    // to the point of the cell's rectangle nearest the finger.
    void SetParticles(float intensity);

    InventoryModel::Item item;
    bool hasItem = false;
    bool isSelected = false;
    StateType state = StateType::Closed;
    engine::Ref<ScratchCardView> view;
    std::unique_ptr<ScratchMask> scratch;
    std::shared_ptr<const engine::AlphaTexture> clipTexture;
    engine::Vector2 touchLocal;  // the finger in the cell's local units, centre 0
    bool listening_ = false;
    engine::Ref<engine::GameObject> move_, splash_;
    std::vector<std::pair<engine::Ref<engine::ParticleSystem>, float>> rateOverDistance_;
};

}  // namespace MiniGames::ScratchCard
