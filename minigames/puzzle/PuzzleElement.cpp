/*
 * Takes one piece from its cut-out of the picture to its home cell. Init places it, a deal move
 * carries it to another piece's spot, and the game then makes it Idle, the state in which presses,
 * clicks and drags count. A drop or a swap assigns cells, tweens the piece there and checks for
 * home, where it becomes Completed. The cell is kept both here and on the game's board, and
 * SetTile writes both. The colour and sepia materials are shared by the pieces, while the
 * crossfade material belongs to one piece.
 */
#include "PuzzleElement.h"

#include <algorithm>

#include "PuzzleBoard.h"
#include "PuzzleGame.h"
#include "PuzzleGameActivator.h"
#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "gui/widgets/DragAndDropController.h"
#include "ho/HOSounds.h"
#include "platform/atlas/AtlasClippedSprite.h"
#include "platform/atlas/AtlasSlicedSprite.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TweenEngine.h"

QM_COMPONENT(MiniGames::Puzzle::PuzzleElement, "PuzzleElement");

namespace MiniGames::Puzzle {

namespace {

constexpr int PieceRenderQueue = 3000;

// MoveTo acquires at the start of a deal move; the release comes at the end of its tween, or in
// OnDestroyed if the piece goes first. The piece's boosted_ flag tells whether a release is still
// owed.
void Boost(bool on) {
    auto* battery = InstancesManager::Container() ? InstancesManager::BatteryManager() : nullptr;
    if (!battery) return;
    if (on)
        battery->AcquireResources();
    else
        battery->ReleaseResources();
}

// A copy lets the caller change the shader or a parameter without touching the source. The one
// render queue keeps a piece's place in the draw order when its material is switched.
std::shared_ptr<engine::Material> CopyOf(const engine::Material& m) {
    auto copy = std::make_shared<engine::Material>(m);
    copy->renderQueue = PieceRenderQueue;
    return copy;
}

}  // namespace

PuzzleElement::PuzzleElement() = default;
PuzzleElement::~PuzzleElement() = default;

// The link is typed to the base game; the cast holds because Init, where the link is set, takes a
// PuzzleGame.
PuzzleGame* PuzzleElement::Game() const { return static_cast<PuzzleGame*>(game.Get()); }

// ---- set-up

void PuzzleElement::OnCreate() {
    SceneBehaviourEx::OnCreate();
    auto* drag = gameObject()->GetComponent<DragAndDropController>();
    if (!drag) drag = gameObject()->AddComponent<DragAndDropController>();
    dragAndDropController = drag;
    // Stays off until SetState enables it, so a piece cannot be dragged before the deal has ended.
    drag->SetEnabled(false);
    drag->OnDown.Add(this, &PuzzleElement::OnPress);
    drag->OnClick.Add(this, &PuzzleElement::OnClickUp);
    drag->OnStart.Add(this, &PuzzleElement::OnDragBegin);
    drag->OnFinish.Add(this, &PuzzleElement::OnDrop);
}

bool PuzzleElement::Init(PuzzleGame* owner, int x, int y, int tilesX, int tilesY,
                         const engine::Template& pictureTemplate) {
    game = owner;
    // All three cells start equal, so a new piece counts as being at home until a deal move
    // changes its current cell. The target cell is not changed after this.
    tileX = prevTileX = targetTileX = x;
    tileY = prevTileY = targetTileY = y;
    tilesCountX = std::max(1, tilesX);
    tilesCountY = std::max(1, tilesY);

    auto* picture = engine::Resources::Instantiate(pictureTemplate, transform());
    auto* clipped = picture ? picture->GetComponentInChildren<engine::AtlasClippedSpriteCustom>(true) : nullptr;
    if (!clipped) {
        engine::Debug::LogError("PuzzleElement " + name() + ": the picture template has no clipped sprite");
        if (picture) engine::GameObject::Destroy(picture);
        return false;
    }
    sprite = clipped;
    const float fx = 1.f / static_cast<float>(tilesCountX), fy = 1.f / static_cast<float>(tilesCountY);
    // The clip rectangle is in fractions of the picture: in a 4 x 4 grid, cell (1, 2) gets {0.25,
    // 0.5, 0.25, 0.25}.
    clipped->clipRect = {static_cast<float>(x) * fx, static_cast<float>(y) * fy, fx, fy};

    const engine::Vector3 whole = clipped->GetBounds().size();
    spriteSize = {whole.x, whole.y};
    tileSize = {spriteSize.x * fx, spriteSize.y * fy};

    // Needs tileSize and spriteSize, so it must follow their assignment.
    const engine::Vector3 centre = GetTilePosition();
    transform()->SetLocalPosition(centre);
    // The picture child is shifted back by the piece's centre. The whole picture thus stays
    // centred on the parent while its visible part is centred on the piece: a piece at (-300, 150)
    // holds its picture at (300, -150).
    picture->transform()->SetLocalPosition({-centre.x, -centre.y, 0.f});

    const engine::Vector3 worldScale = transform()->lossyScale();
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider>()) box->SetSize({tileSize.x, tileSize.y, 1.f});
    if (auto* drag = dragAndDropController.Get()) {
        // The piece's centre stays on the picture: the picture's box shrunk by one piece.
        auto* parent = transform()->parent();
        const engine::Vector3 origin = parent ? parent->position() : engine::Vector3{};
        // At scale 1, a picture 800 wide with pieces 200 wide gives a box 600 wide, so the centre
        // can go from -300 to 300, the centres of the outer cells.
        drag->bounds = engine::Bounds(origin, {std::max(0.f, (spriteSize.x - tileSize.x) * worldScale.x),
                                               std::max(0.f, (spriteSize.y - tileSize.y) * worldScale.x), 0.f});
        drag->restrictMovePosition = true;
    }

    if (auto* glow = selectionSprite.Get(this)) {
        // The glow starts transparent and inactive; the first SetSelection(true) activates it and
        // fades it in.
        glow->dimensions = {tileSize.x + 2.f * selectionBorderSize, tileSize.y + 2.f * selectionBorderSize};
        auto c = glow->color();
        c.a = 0.f;
        glow->SetColor(c);
        glow->gameObject()->SetActive(false);
    }
    if (auto* frame = frameSprite.Get(this)) {
        auto* activatorObject = owner && owner->Activator() ? owner->Activator()->gameObject() : nullptr;
        engine::Vector3 s = activatorObject ? activatorObject->transform()->localScale() : engine::Vector3{1, 1, 1};
        // A zero scale is replaced because the frame's own scale divides by it below.
        if (s.x == 0.f) s.x = 1.f;
        if (s.y == 0.f) s.y = 1.f;
        // The size is given after the activator's scale and the frame's transform undoes that
        // scale, so the border keeps its thickness. With scale 0.5, tile 200 and border 3 the
        // frame is 106 wide: the 100 the piece shows plus 3 on each side.
        frame->dimensions = {s.x * tileSize.x + 2.f * frameBorderSize, s.y * tileSize.y + 2.f * frameBorderSize};
        frame->transform()->SetLocalScale({1.f / s.x, 1.f / s.y, 1.f});
    }
    return true;
}

void PuzzleElement::SetState(StateType value) {
    state = value;
    if (auto* drag = dragAndDropController.Get())
        drag->SetEnabled(state == StateType::Idle || state == StateType::Drag);
}

engine::Vector3 PuzzleElement::GetTilePosition() const {
    const engine::Vector2 c = PuzzleBoard::CellCentre(tileSize, spriteSize, tileX, tileY);
    return {c.x, c.y, zPosition};
}

// ---- input

void PuzzleElement::OnPress() {
    // Glow and raise come at the press, before it is known whether a click or a drag follows. A
    // first tap keeps both while it waits for a second piece; a drop starts the glow's fade.
    if (state != StateType::Idle) return;
    SetSelection(true);
    SetTopZPosition();
    HOSounds::Play("select_tile");
}

void PuzzleElement::OnClickUp() {
    if (state != StateType::Idle) return;
    if (OnClick) OnClick(this);
}

void PuzzleElement::OnDragBegin() {
    if (state != StateType::Idle) return;
    SetState(StateType::Drag);
    if (OnDragStart) OnDragStart(this);
}

void PuzzleElement::OnDrop() {
    if (state != StateType::Drag) return;
    // Records the old cell in prevTileX and prevTileY and the piece found there in prevElem. If
    // that piece is idle, its board entry has already been overwritten with this piece, so the
    // swap below must give it a new cell.
    UpdateTilePosition();
    auto* other = prevElem.Get();
    if (other && other != this) {
        if (other->state == StateType::Idle) {
            // Dropped from (0, 0) onto an idle piece at (2, 1), this piece now has (2, 1) and the
            // other one gets (0, 0).
            other->SetTile(prevTileX, prevTileY);
            other->MoveToTile();
            other->SetTopZPosition();
            // Raised after the other piece, so it gets the smaller z and passes in front of it.
            SetTopZPosition();
        } else {
            // A moving, dragged or completed piece keeps its cell: the dropped one goes back.
            SetTile(prevTileX, prevTileY);
        }
    }
    // Also runs for a drop on the piece's own cell, which slides it back to the centre.
    MoveToTile();
    SetSelection(false);
}

// ---- moves

void PuzzleElement::SetTile(int x, int y) {
    tileX = x;
    tileY = y;
    if (auto* g = Game()) g->SetElement(x, y, this);
}

void PuzzleElement::Swap(PuzzleElement* other) {
    if (!other || other == this) return;
    // The other piece's cell is saved first, because its SetTile call overwrites it.
    const int x = other->tileX, y = other->tileY;
    other->SetTile(tileX, tileY);
    SetTile(x, y);
    MoveToTile();
    other->MoveToTile();
}

// Used after a drop and after a deal move, so it may find the target cell occupied. It writes the
// board when the cell is empty or its piece is Idle, Start or Shuffle; otherwise only this piece's
// own cell fields change and OnDrop decides what follows.
void PuzzleElement::UpdateTilePosition() {
    prevTileX = tileX;
    prevTileY = tileY;
    const engine::Vector3 p = transform()->localPosition();
    int x = 0, y = 0;
    PuzzleBoard::NearestCell({p.x, p.y}, tileSize, spriteSize, tilesCountX, tilesCountY, x, y);
    tileX = x;
    tileY = y;
    auto* g = Game();
    auto* there = g ? g->GetElement(x, y) : nullptr;
    prevElem = there;
    // Deal moves end one after another, so the board can still name a piece that is itself
    // changing places. If A and B trade cells, A lands on B's entry while B is in Shuffle and
    // replaces it; B then finds A's old entry, with A in Start, and replaces that.
    if (!there || there->state == StateType::Idle || there->state == StateType::Start ||
        there->state == StateType::Shuffle)
        SetTile(x, y);
}

void PuzzleElement::MoveToTile() {
    // Leaves Idle and Drag, which switches the drag controller off until the move ends.
    SetState(StateType::MoveToTile);
    engine::TweenEngine::moveLocal(gameObject(), GetTilePosition(), MoveToTileTime)
        .setOnComplete([self = engine::Ref<PuzzleElement>(this)] {
            auto* piece = self.Get();
            if (!piece) return;
            // Idle must come before CheckCompleted, which ignores a piece in any other state.
            piece->SetState(StateType::Idle);
            piece->SetDefaultZPosition();
            // A swapped piece still glows here. A dropped one was deselected in OnDrop, and the
            // test keeps its running fade from starting again.
            if (piece->isSelected) piece->SetSelection(false);
            piece->CheckCompleted();
        });
}

void PuzzleElement::MoveTo(PuzzleElement* other) {
    if (!other) return;
    SetState(StateType::Shuffle);
    Boost(true);
    boosted_ = true;
    // The other piece's position is read now, so its own deal move does not shift this target.
    engine::TweenEngine::moveLocal(gameObject(), other->transform()->localPosition(), ShuffleMoveTime)
        .setOnComplete([self = engine::Ref<PuzzleElement>(this)] {
            auto* piece = self.Get();
            if (!piece) return;
            // Start marks the piece as landed but not yet playable; PuzzleGame::ShuffleCompleted
            // makes it Idle once the deal is over.
            piece->SetState(StateType::Start);
            if (piece->boosted_) Boost(false);
            piece->boosted_ = false;
            piece->UpdateTilePosition();
        });
}

void PuzzleElement::Shuffle(PuzzleElement* other) {
    if (!other) return;
    MoveTo(other);
    other->MoveTo(this);
}

void PuzzleElement::CheckCompleted() {
    if (state != StateType::Idle || !IsTargetPositoin()) return;
    // Completed switches dragging off and fails the Idle tests of the input handlers, so the piece
    // stays put, and a piece dropped on it is sent back. The state changes before the callback, so
    // a repeated call ends at the guard above.
    SetState(StateType::Completed);
    CompletedLook();
    if (OnCompleted) OnCompleted(this);
}

// ---- look

void PuzzleElement::SetSelection(bool on) {
    auto* glow = selectionSprite.Get(this);
    // Without a glow sprite nothing is recorded, and isSelected stays false.
    if (!glow) return;
    if (on) {
        glow->gameObject()->SetActive(true);
        StopTween(spriteAplhaTweenId, false);
        spriteAplhaTweenId = engine::TweenEngine::alphaSprite(glow, 1.f, 0.2f).uniqueId();
    } else if (glow->gameObject()->activeSelf()) {
        StopTween(spriteAplhaTweenId, true);
        engine::Ref<engine::AtlasSlicedSprite> ref(glow);
        // The glow object stays active during this two-second fade and is switched off at its end,
        // so a deselection in that time comes through this branch again.
        spriteAplhaTweenId = engine::TweenEngine::alphaSprite(glow, 0.f, 2.f)
                                 .setEase(engine::EaseType::easeOutExpo)
                                 .setOnComplete([ref] {
                                     if (auto* g = ref.Get()) g->gameObject()->SetActive(false);
                                 })
                                 .uniqueId();
    } else {
        // With the glow already off there is nothing to fade, and just the raised z is given back.
        SetDefaultZPosition();
    }
    isSelected = on;
}

void PuzzleElement::ShowSelection() {
    SetSelection(true);
    SetTopZPosition();
}

void PuzzleElement::HideSelection() {
    SetSelection(false);
    SetDefaultZPosition();
}

void PuzzleElement::SetTopZPosition() {
    auto* g = Game();
    // Without a game the piece takes -1, the value the board gives the first raised piece.
    SetZPosition(g ? g->GetTopZPosition(this) : -1.f);
}

void PuzzleElement::SetDefaultZPosition() {
    // The entry is freed so that later tops count from the pieces still raised: with -1 and -2
    // recorded, freeing -2 makes the next top -2 again.
    if (auto* g = Game()) g->FreeZPosition(this);
    SetZPosition(0.f);
}

void PuzzleElement::SetZPosition(float z) {
    // Kept beside the transform because GetTilePosition builds the targets of moves from it.
    zPosition = z;
    engine::Vector3 p = transform()->localPosition();
    p.z = z;
    transform()->SetLocalPosition(p);
}

void PuzzleElement::InitMaterials() {
    auto* s = sprite.Get();
    auto* g = Game();
    auto* activator = g ? g->Activator() : nullptr;
    if (!s) return;
    // The first piece builds the shared pair and later ones reuse it, so a single tween on the
    // sepia material recolours every piece that shows it.
    if (!colorMaterial) {
        const auto base = s->DefaultMaterial();
        colorMaterial = CopyOf(base ? *base : engine::Material{});
        sepiaMaterial = CopyOf(*colorMaterial);
        sepiaMaterial->shader = shader;
        sepiaMaterial->SetFloat("_Saturate", 1.f);
        sepiaMaterial->SetColor("_SepiaCol", activator ? activator->SepiaColor : engine::Color::White());
    }
    // A copy of its own lets one piece brighten on completion without changing the others. Its
    // "_Saturate" starts at the activator's value, where the deal's sepia tween ends, so switching
    // materials causes no jump.
    crossfadeMaterial = CopyOf(*sepiaMaterial);
    crossfadeMaterial->SetFloat("_Saturate", activator ? activator->Saturate : 0.f);
    s->SetMaterial(sepiaMaterial);
}

void PuzzleElement::UpdateSprite(const engine::Template& pictureTemplate) {
    auto* s = sprite.Get();
    if (!s) return;
    // This copy is made just to read the collection and sprite name, and is destroyed again below.
    // If it has no clipped sprite the old picture stays, but the materials are still rebuilt.
    auto* copy = engine::Resources::Instantiate(pictureTemplate);
    auto* from = copy ? copy->GetComponentInChildren<engine::AtlasClippedSpriteCustom>(true) : nullptr;
    if (!from) {
        engine::Debug::LogError("PuzzleElement " + name() + ": the new picture has no clipped sprite");
    } else {
        s->SetSprite(from->Collection(), from->spriteName);
    }
    if (copy) engine::GameObject::Destroy(copy);
    ClearMaterials();
    crossfadeMaterial.reset();
    s->SetMaterial(nullptr);
    InitMaterials();
}

int PuzzleElement::StartSepiaCrossfade(float toValue, float time) {
    if (!sepiaMaterial) return -1;
    auto* activator = PuzzleGameActivator::Current();
    auto* holder = activator ? activator->gameObject() : engine::TweenEngine::holder();
    // The tween does not keep the material alive; after ClearMaterials its updates can find
    // nothing and then do nothing.
    std::weak_ptr<engine::Material> material = sepiaMaterial;
    return engine::TweenEngine::value(holder, 1.f, toValue, time)
        .setOnUpdate([material](float v) {
            if (auto m = material.lock()) m->SetFloat("_Saturate", v);
        })
        .uniqueId();
}

void PuzzleElement::ClearMaterials() {
    colorMaterial.reset();
    sepiaMaterial.reset();
}

void PuzzleElement::CompletedLook() {
    auto* s = sprite.Get();
    auto* g = Game();
    auto* activator = g ? g->Activator() : nullptr;
    // Three tweens share the piece's own material for half a second: "_Saturate" rises to 1, while
    // "_Intensity" jumps to 1.6 in 0.05 s and eases back to 1 in the remaining 0.45 s. The shared
    // colour material then takes over.
    if (s && crossfadeMaterial) {
        s->SetMaterial(crossfadeMaterial);
        std::weak_ptr<engine::Material> fade = crossfadeMaterial;
        engine::Ref<engine::AtlasClippedSpriteCustom> ref(s);
        engine::TweenEngine::value(gameObject(), activator ? activator->Saturate : 0.f, 1.f, 0.5f)
            .setOnUpdate([fade](float v) {
                if (auto m = fade.lock()) m->SetFloat("_Saturate", v);
            })
            .setOnComplete([ref] {
                if (auto* sp = ref.Get()) sp->SetMaterial(colorMaterial);
            });
        engine::TweenEngine::value(gameObject(), 1.f, 1.6f, 0.05f).setOnUpdate([fade](float v) {
            if (auto m = fade.lock()) m->SetFloat("_Intensity", v);
        });
        engine::TweenEngine::value(gameObject(), 1.6f, 1.f, 0.45f)
            .setDelay(0.05f)
            .setEase(engine::EaseType::easeOutExpo)
            .setOnUpdate([fade](float v) {
                if (auto m = fade.lock()) m->SetFloat("_Intensity", v);
            });
    }
    if (auto* frame = frameSprite.Get(this)) {
        engine::Ref<engine::AtlasSlicedSprite> ref(frame);
        engine::TweenEngine::alphaSprite(frame, 0.f, 0.5f).setOnComplete([ref] {
            if (auto* f = ref.Get()) f->gameObject()->SetActive(false);
        });
    }
}

// ---- end

void PuzzleElement::OnDestroyed() {
    // The link and the callbacks go first, so the rest of the teardown cannot reach the game
    // through them.
    game = BaseGame::Link();
    OnClick = nullptr;
    OnDragStart = nullptr;
    OnCompleted = nullptr;
    engine::TweenEngine::cancel(gameObject());
    StopTween(spriteAplhaTweenId, false);
    // A deal move cut short by the destruction has not yet released the battery resources.
    if (boosted_) Boost(false);
    boosted_ = false;
    // Drops the pair for all pieces; StartSepiaCrossfade returns -1 until InitMaterials builds a
    // new one.
    if (!InstancesManager::Exited) ClearMaterials();
    crossfadeMaterial.reset();
    SceneBehaviourEx::OnDestroyed();
}

}  // namespace MiniGames::Puzzle

void MiniGames::Puzzle::PuzzleElement::Describe(engine::Schema<PuzzleElement>& s) {
    // Just the settings that come from the template are described; cells, state and materials are
    // set at run time.
    s.Field("selectionSprite", &PuzzleElement::selectionSprite)
        .Field("frameSprite", &PuzzleElement::frameSprite)
        .Field("selectionBorderSize", &PuzzleElement::selectionBorderSize)
        .Field("frameBorderSize", &PuzzleElement::frameBorderSize)
        .Field("shader", &PuzzleElement::shader);
}
