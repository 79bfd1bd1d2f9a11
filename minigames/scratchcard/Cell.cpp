/*
 * Turns presses and drags on one cell into erased mask texels, particles and events. A press
 * raises OnScratchStart, and the listener decides during that call whether the cell goes to
 * Scratch; until then drags do nothing. A release raises OnScratchFinish, and Open may follow from
 * there or from a delayed routine. The mask panel draws whatever texture clipTexture was last set
 * to, so both are changed together. Init must run before the cell can reach the view's brush and
 * opening masks.
 */
#include "Cell.h"

#include <algorithm>
#include <utility>
#include "ScratchCardItemModel.h"
#include "ScratchCardView.h"

#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scenes/Input.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/panels/PanelClipTexture.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "scene/SceneLayer.h"

namespace MiniGames::ScratchCard {

// The mask is rebuilt on each call, while the particle copies and the listeners are made once,
// guarded by move_, splash_ and listening_, so a repeated Init does not handle a press twice.
void Cell::Init(ScratchCardView* v, const ScratchCardItemModel& card) {
    view = v;
    scratch = std::make_unique<ScratchMask>(v ? v->Brush() : nullptr);
    clipTexture = scratch->TexturePtr();
    if (auto* panel = mask.Get(this)) engine::ui::PanelClipTexture::Set(panel, clipTexture);
    if (auto* cap = Cap.Get(this)) {
        // A skin outside the table gives an empty name, and the cap keeps the sprite set in the
        // scene.
        const std::string sprite = ScratchCardItemModel::CapSprite(card.Skin);
        if (!sprite.empty()) cap->SetSpriteName(sprite);
    }
    if (auto* icon = Icon.Get(this)) icon->gameObject()->SetActive(false);
    if (auto* label = Label.Get(this)) label->gameObject()->SetActive(false);
    if (!move_) {
        move_ = MakeParticles(moveParticles);
        // The rates are recorded before any scaling. SetParticles multiplies these stored values,
        // so a rate of 10 becomes 5 at intensity 0.5 and then 20 at intensity 2, with no build-up
        // between calls.
        if (auto* go = move_.Get())
            for (auto* ps : go->GetComponentsInChildren<engine::ParticleSystem>(true))
                rateOverDistance_.emplace_back(engine::Ref<engine::ParticleSystem>(ps), ps->rateOverDistance);
    }
    if (!splash_) splash_ = MakeParticles(splashParticles);
    if (!listening_) {
        listening_ = true;
        auto* listener = engine::ui::UIEventListener::Get(gameObject());
        listener->onPress.Add([self = engine::Ref<Cell>(this)](engine::GameObject*, bool pressed) {
            if (auto* c = self.Get()) c->OnPress(pressed);
        });
        listener->onDrag.Add([self = engine::Ref<Cell>(this)](engine::GameObject*, engine::Vector2 delta) {
            if (auto* c = self.Get()) c->OnDrag(delta);
        });
    }
}

engine::GameObject* Cell::MakeParticles(const std::string& path) {
    if (path.empty()) return nullptr;
    const auto tpl = engine::Resources::Exists(path) ? engine::Resources::LoadTemplate(path) : nullptr;
    auto* go = tpl ? engine::Resources::Instantiate(*tpl, transform()) : nullptr;
    if (!go) {
        // The flag is shared by all cells and both paths, so only the first failure is logged,
        // whichever template it names.
        static bool logged = false;
        if (!std::exchange(logged, true))
            engine::Debug::LogError("Scratch card cell: no particles \"" + path + "\"; the cell scratches without");
        return nullptr;
    }
    if (auto* ps = go->GetComponent<engine::ParticleSystem>()) ps->Stop(true);
    for (auto* ps : go->GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Stop(true, false);
    return go;
}

void Cell::SetParticles(float intensity) {
    for (auto& [ref, rate] : rateOverDistance_)
        if (auto* ps = ref.Get()) ps->rateOverDistance = rate * intensity;
    auto* go = move_.Get();
    if (!go) return;
    // The view is centred on 0, so a 200 by 100 view limits x to ±100 and y to ±50: a finger at
    // (130, -20) puts the particles at (100, -20).
    const engine::Vector2 half = ViewSize() * 0.5f;
    go->transform()->SetLocalPosition(
        {std::clamp(touchLocal.x, -half.x, half.x), std::clamp(touchLocal.y, -half.y, half.y), 0});
}

// A cell that was never given to a view still gets a mask, without a brush. A mask made by an
// earlier Init is kept.
void Cell::Start() {
    if (!scratch) {
        scratch = std::make_unique<ScratchMask>(nullptr);
        clipTexture = scratch->TexturePtr();
    }
}

// Falls back from the mask panel to the cap and then to the mask texture's own size. Touch points
// are converted to texels against this size, so it has to match the area on which the cap is
// drawn.
engine::Vector2 Cell::ViewSize() const {
    if (auto* panel = mask.Get(this)) return panel->GetViewSize();
    if (auto* cap = Cap.Get(this)) return cap->localSize();
    return {ScratchMask::Width, ScratchMask::Height};
}

engine::Vector2 Cell::TouchPoint(engine::Vector2 delta) {
    const auto& touches = engine::Input::touches();
    auto* layer = GetSceneLayer();
    auto* camera = layer ? layer->GetMainCamera() : nullptr;
    if (touches.empty() || !camera) return touchLocal + delta;
    const engine::Vector2 screen = touches.front().position;
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const engine::Vector3 local = transform()->InverseTransformPoint(world);
    return {local.x, local.y};
}

// An open cell ignores both press and release. A release is reported even if this cell was refused
// at the press; the game tells the two apart by its active cell.
void Cell::OnPress(bool pressed) {
    if (state == StateType::Open) return;
    if (!pressed) {
        if (auto* go = move_.Get())
            if (auto* ps = go->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Stop();
        OnScratchFinish.Raise(this);
        return;
    }
    OnScratchStart.Raise(this);
    // Without a position from the feed the finger starts at the cell's centre.
    touchLocal = {};
    touchLocal = TouchPoint({});
    // The state is read after the raise on purpose: the game's handler calls StartScratch during
    // OnScratchStart. If it refuses, because another cell is active for instance, the cell is
    // still Closed and nothing is erased.
    if (state != StateType::Scratch || !scratch) return;
    scratch->Begin(ScratchMask::ToTexel(touchLocal, ViewSize()));
    SetParticles(1.f);
    if (auto* go = move_.Get())
        if (auto* ps = go->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Play();
}

void Cell::OnDrag(engine::Vector2 delta) {
    if (state != StateType::Scratch || !scratch) return;
    touchLocal = TouchPoint(delta);
    const engine::Vector2 p = ScratchMask::ToTexel(touchLocal, ViewSize());
    // The distance is taken from the mask's previous point before DragTo receives the new one;
    // TakeIntensity needs it to set the particle strength for this stretch.
    const float distance = (p - scratch->Previous()).Magnitude();
    scratch->DragTo(p);
    SetParticles(scratch->TakeIntensity(distance));
}

// The count label appears from two upwards: 3 shows "x3", 1 shows no label. A prize without a
// model turns the icon on but leaves its sprite as it was.
void Cell::SetItem(const InventoryModel::Item& prize) {
    item = prize;
    hasItem = true;
    if (auto* label = Label.Get(this)) {
        label->gameObject()->SetActive(prize.Count >= 2);
        if (prize.Count >= 2) label->SetText("x" + std::to_string(prize.Count));
    }
    if (auto* icon = Icon.Get(this)) {
        icon->gameObject()->SetActive(true);
        if (prize.Model) {
            icon->SetAtlasName(prize.Model->SpriteCollectionName);
            icon->SetSpriteName(prize.Model->SpriteName);
        }
    }
}

void Cell::Select() {
    if (isSelected) return;
    isSelected = true;
    if (auto* own = GetUISprite()) {
        own->SetSpriteName("ltr_scratch_bg2");
        own->MakePixelPerfect();
    }
}

// Works once per cell: a later call returns at the top, so OnOpen is raised a single time even if
// a delayed opening comes after another one.
void Cell::Open() {
    if (state == StateType::Open) return;
    auto* v = view.Get();
    const auto opening = v ? v->GetOpenMask() : nullptr;
    if (state == StateType::Closed) {
        // An untouched cell has no strokes to keep, so it can draw the shared opening mask
        // directly and leave its own texture aside.
        if (opening) clipTexture = opening;
        if (auto* panel = mask.Get(this); panel && opening) engine::ui::PanelClipTexture::Set(panel, opening);
    } else if (opening && scratch) {
        // A scratched cell keeps its strokes: the opening is merged into the cell's own texture by
        // the lower alpha. A texel erased to 0 stays 0 where the opening has 0.3, and an untouched
        // texel at 1 drops to 0.3. The shared mask itself is not changed.
        scratch->Texture().MergeMin(*opening);
        scratch->Texture().Apply();
    }
    // Set before OnOpen is raised, so listeners already see the cell as open.
    state = StateType::Open;
    if (auto* panel = mask.Get(this)) {
        panel->SetAlpha(0.f);
        engine::TweenEngine::alphaPanel(panel, 1.f, 0.4f);
    }
    if (auto* go = splash_.Get())
        if (auto* ps = go->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Play();
    OnOpen.Raise(this);
}

// Takes back the texture that Init or Open registered for the panel.
void Cell::OnDestroy() {
    if (auto* panel = mask.Get(this)) engine::ui::PanelClipTexture::Set(panel, nullptr);
}

void Cell::OpenDelayed(float delay) { StartRoutine(OpenLater(delay)); }

engine::Routine Cell::OpenLater(float delay) {
    co_await engine::WaitSeconds{delay};
    Open();
}

}  // namespace MiniGames::ScratchCard

QM_COMPONENT(MiniGames::ScratchCard::Cell, "MiniGames.ScratchCard.Cell");

// Lists the references and paths that are set in the scene; the play state is left out because
// Init and the game build it anew.
void MiniGames::ScratchCard::Cell::Describe(engine::Schema<Cell>& s) {
    s.Field("Icon", &Cell::Icon)
        .Field("Label", &Cell::Label)
        .Field("Cap", &Cell::Cap)
        .Field("mask", &Cell::mask)
        .Field("moveParticles", &Cell::moveParticles)
        .Field("splashParticles", &Cell::splashParticles);
}
