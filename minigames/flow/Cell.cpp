/*
 * Draws one square of the flow board and passes pointer events on to the callbacks OnDown, OnOver
 * and OnUp. The piece names (tubePiece, wirePiece, glowPiece) record what the sprites should show,
 * even when a sprite is not linked. SetSprite derives the wire and glow names from the tube piece,
 * and its result depends on isJack and the tube link, so ShowJack and SetTube belong before it.
 * ClearPath undoes a drawn path, while Clear resets the whole cell.
 */
#include "Cell.h"

#include <array>

#include "Tube.h"
#include "content/bundles/TemplateLoader.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TweenEngine.h"
#include "scene/InputSink.h"

QM_COMPONENT(MiniGames::Flow::Cell, "FlowCell");

namespace MiniGames::Flow {

namespace {

void Show(engine::AtlasSprite* sprite, bool on) {
    if (sprite) sprite->gameObject()->SetActive(on);
}

}  // namespace

// The spelling is part of the key: "Horizontal" with a z is not matched, and such a piece would
// get no lock variant.
bool Cell::HasWireVariant(const std::string& name) {
    static const std::array<std::string, 6> names{"DownLeft", "DownRight", "UpLeft",
                                                  "UpRight",  "Vertical",  "Horisontal"};
    for (const auto& n : names)
        if (n == name) return true;
    return false;
}

void Cell::Start() {
    // The flag is set only once a sink was found, so the handlers are added a single time.
    if (subscribed) return;
    if (auto* sink = InputSinkSafe()) {
        sink->OnDown.Add(this, &Cell::OnSinkDown);
        sink->OnOver.Add(this, &Cell::OnSinkOver);
        sink->OnUpOutside.Add(this, &Cell::OnSinkUp);
        subscribed = true;
    }
}

void Cell::OnDestroyed() {
    if (glowTween >= 0) engine::TweenEngine::cancel(glowTween);
    // HideTutorialArrow drops its reference at once, so a fade in progress can be reached only
    // through this id.
    if (arrowTween >= 0) engine::TweenEngine::cancel(arrowTween);
    if (auto* arrow = tutorialArrow.Get()) engine::TweenEngine::cancel(arrow);
    SceneBehaviourEx::OnDestroyed();
}

void Cell::OnSinkDown(engine::GameObject*) {
    if (OnDown) OnDown(this);
}
void Cell::OnSinkOver(engine::GameObject*) {
    if (OnOver) OnOver(this);
}
void Cell::OnSinkUp(engine::GameObject*) {
    if (OnUp) OnUp(this);
}

void Cell::Init(int cx, int cy, int tilesX, int tilesY, float boardSizeX, float boardSizeY) {
    x = cx;
    y = cy;
    // Both tile counts must be above zero, as they divide the board size.
    const float w = boardSizeX / static_cast<float>(tilesX), h = boardSizeY / static_cast<float>(tilesY);
    // Centres the grid on the parent's origin: with 5 tiles across 500 units, w is 100, column 0
    // sits at -200 and column 4 at 200.
    transform()->SetLocalPosition(
        {w / 2 + w * static_cast<float>(x) - boardSizeX / 2, h / 2 + h * static_cast<float>(y) - boardSizeY / 2, 0.f});
    // One scale for all axes, taken from the width alone: a tile drawn 80 wide in a 100-wide slot
    // gets 1.25.
    const float s = startTileSize.x > 0 ? w / startTileSize.x : 1.f;
    transform()->SetLocalScale({s, s, s});
    ShowTubeSprite(false);
    ShowGlowSprite(false);
    ShowJackSprite(false);
    ShowWire(false);
}

// ---- sprites

void Cell::ShowTubeSprite(bool on, const std::string& name) {
    tubePiece = on ? name : std::string{};
    auto* s = tubeSprite.Get(this);
    Show(s, on);
    if (s && on) s->spriteName = name;
}

// Showing with an empty name keeps the current piece, while hiding forgets it. A piece prepared
// for ShowWired is therefore lost after any ShowWire(false).
void Cell::ShowWire(bool on, const std::string& name) {
    if (on && !name.empty()) wirePiece = name;
    if (!on) wirePiece.clear();
    auto* s = wireSprite.Get(this);
    Show(s, on);
    if (s && on && !name.empty()) s->spriteName = name;
}

// Unlike the wire, the glow keeps its name when hidden, so ShowGlow can bring it back without one.
void Cell::ShowGlowSprite(bool on, const std::string& name) {
    if (!name.empty()) {
        glowPiece = name;
        if (auto* s = glowSprite.Get(this)) s->spriteName = name;
    }
    Show(glowSprite.Get(this), on);
}

void Cell::ShowJackSprite(bool on) {
    jackShown = on;
    Show(jackSprite.Get(this), on);
}

// For "DownLeft" on an ordinary cell the tube shows "DownLeft", the wire is prepared as
// "DownLeftLock" and the glow is named "DownLeftGlow". An empty name hides tube and wire.
void Cell::SetSprite(const std::string& name) {
    if (name.empty()) {
        ShowTubeSprite(false);
        ShowWire(false);
        return;
    }
    ShowTubeSprite(true, name);
    // The lock variant is only set here; it shows when the cable is laid by the hint (ShowWired).
    if (HasWireVariant(name)) {
        wirePiece = name + "Lock";
        if (auto* s = wireSprite.Get(this)) s->spriteName = wirePiece;
    }
    if (!isJack) {
        // Only the glow's name changes here; its current visibility is passed back in. Jacks skip
        // this step and keep the glow name set by ShowJack.
        ShowGlowSprite(glowSprite.Get(this) ? glowSprite.Get(this)->gameObject()->activeSelf() : false, name + "Glow");
        return;
    }
    // A jack shows its spiral only while its tube counts it both as a connector and as part of the
    // path; otherwise the wire name prepared above is dropped.
    if (tube && tube->IsConector(this) && tube->IsPath(this))
        ShowWire(true, name + "Spiral");
    else
        ShowWire(false);
}

void Cell::SetTube(Tube* owner) {
    tube = owner;
    // Unlinking leaves the sprite colours as they were; the next owner overwrites them.
    if (!owner) return;
    for (auto* s : {tubeSprite.Get(this), glowSprite.Get(this), jackSprite.Get(this)})
        if (s) s->SetColor(owner->Color);
}

void Cell::ClearPath() {
    // A hinted tube keeps its cells drawn, so this call changes nothing for them.
    if (tube && tube->IsHinted) return;
    ShowTubeSprite(false);
    ShowGlowSprite(false);
    ShowWire(false);
    // Connectors stay linked to their tube when the path goes; other cells become free for another
    // one.
    if (!tube || !tube->IsConector(this)) tube = nullptr;
}

// Takes no account of hints or connectors, unlike ClearPath. The glow name is emptied separately
// because hiding the glow does not do so.
void Cell::Clear() {
    ShowTubeSprite(false);
    ShowGlowSprite(false);
    ShowJackSprite(false);
    ShowWire(false);
    tube = nullptr;
    isJack = false;
    glowPiece.clear();
}

void Cell::ShowJack() {
    ShowJackSprite(true);
    glowPiece = "ConectorGlow";
    if (auto* s = glowSprite.Get(this)) s->spriteName = glowPiece;
    isJack = true;
}

void Cell::ShowGlow() {
    ShowGlowSprite(true);
    auto* s = glowSprite.Get(this);
    if (!s) return;
    auto c = s->color();
    // Starts from transparent, so the glow always fades in to 0.7; an earlier fade is cancelled
    // first, or two would drive the same alpha.
    c.a = 0.f;
    s->SetColor(c);
    if (glowTween >= 0) engine::TweenEngine::cancel(glowTween);
    glowTween = engine::TweenEngine::alphaSprite(s, 0.7f, 0.75f).uniqueId();
}

void Cell::ShowWired() {
    if (wirePiece.empty()) return;
    // The member itself is passed by reference, so ShowWire must not clear it before using the
    // name; it clears it only when hiding.
    ShowWire(true, wirePiece);
}

// ---- effects

void Cell::PlayEffect(engine::ui::ObjectRef<TemplateLoader>& loader, bool withChildren) {
    auto* l = loader.Get(this);
    auto* go = l ? l->Instance() : nullptr;
    auto* ps = go ? go->GetComponent<engine::ParticleSystem>() : nullptr;
    if (ps) ps->Play(withChildren);
}

void Cell::PlayConnectEffect() { PlayEffect(connectEffect, true); }
void Cell::PlayDisconnectEffect() { PlayEffect(disconnectEffect, true); }

void Cell::PlayBlockEffect() {
    // Counts every request, including those where no effect is loaded.
    ++blockPlays;
    auto* l = blockEffect.Get(this);
    auto* go = l ? l->Instance() : nullptr;
    auto* ps = go ? go->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!ps) return;
    // Children are left out here, and the first child's system is started below only if it is not
    // emitting, so repeated blocks do not restart it.
    ps->Play(false);
    auto* child = go->transform()->childCount() > 0
                      ? go->transform()->GetChild(0)->gameObject()->GetComponentInChildren<engine::ParticleSystem>()
                      : nullptr;
    if (child && !child->isEmitting()) child->Play(true);
}

void Cell::PlayHintAnimation() {
    auto* l = hintAnimation.Get(this);
    if (!l) return;
    // The instance is rebuilt so that the animation plays from its beginning on each call.
    l->RemoveInstance();
    l->CreateInstance();
}

void Cell::ShowTutorialArrow() {
    // One arrow at a time. Once HideTutorialArrow has released the old one, a new arrow can be
    // created even while that one fades.
    if (tutorialArrow.Get() || tutorialArrowTemplate.empty()) return;
    auto tpl = engine::Resources::LoadTemplate(tutorialArrowTemplate);
    if (!tpl) {
        engine::Debug::LogError("FlowCell: no tutorial arrow " + tutorialArrowTemplate);
        return;
    }
    tutorialArrow = engine::Resources::Instantiate(*tpl, transform());
}

void Cell::HideTutorialArrow() {
    auto* arrow = tutorialArrow.Get();
    if (!arrow) return;
    auto* sprite = arrow->GetComponentInChildren<engine::AtlasSprite>(true);
    // The callback needs its own reference, because tutorialArrow is reset before the one-second
    // fade ends. The faded arrow is deactivated, not destroyed.
    engine::Ref<engine::GameObject> ref = arrow;
    if (!sprite) {
        arrow->SetActive(false);
        tutorialArrow.Reset();
        return;
    }
    arrowTween = engine::TweenEngine::alphaSprite(sprite, 0.f, 1.f)
                     .setOnComplete([ref] {
                         if (auto* a = ref.Get()) a->SetActive(false);
                     })
                     .uniqueId();
    tutorialArrow.Reset();
}

}  // namespace MiniGames::Flow

void MiniGames::Flow::Cell::Describe(engine::Schema<Cell>& s) {
    s.Field("frameSprite", &Cell::frameSprite)
        .Field("tubeSprite", &Cell::tubeSprite)
        .Field("glowSprite", &Cell::glowSprite)
        .Field("wireSprite", &Cell::wireSprite)
        .Field("jackSprite", &Cell::jackSprite)
        .Field("jackBackSprite", &Cell::jackBackSprite)
        .Field("startTileSize", &Cell::startTileSize)
        .Field("connectEffect", &Cell::connectEffect)
        .Field("disconnectEffect", &Cell::disconnectEffect)
        .Field("blockEffect", &Cell::blockEffect)
        .Field("hintAnimation", &Cell::hintAnimation)
        .Field("tutorialArrowTemplate", &Cell::tutorialArrowTemplate);
}
