/*
 * Decides which tiles may be taken or dealt by looking at four neighbour lists, and keeps those
 * lists in step as tiles leave the board and return. Destroy and Revive edit the neighbours' lists
 * and not the tile's own, which still record where it belongs. Touches come in from the view
 * through OnUp and OnDown and go on to the running game; picture and selection changes go out to
 * the view, and are skipped when there is none.
 */
#include "Tile.h"

#include <algorithm>
#include <cstdlib>

#include "MahjongController.h"
#include "MahjongGame.h"
#include "MahjongGameActivator.h"
#include "TileVision.h"

Tile::Tile(const Tile& other)
    : std::enable_shared_from_this<Tile>(),
      x(other.x),
      y(other.y),
      layer(other.layer),
      id(other.id),
      orderInLayer(other.orderInLayer),
      vision(other.vision) {}

// For example, a tile at x 4, y 3 is left of a tile at x 6 on the same layer when that one's y is
// 2, 3 or 4.
bool Tile::IsLeftTo(const Tile& t) const { return layer == t.layer && x + 2 == t.x && std::abs(y - t.y) <= 1; }
bool Tile::IsRightTo(const Tile& t) const { return layer == t.layer && x == t.x + 2 && std::abs(y - t.y) <= 1; }
bool Tile::IsTopTo(const Tile& t) const { return layer == t.layer && y == t.y + 2 && std::abs(x - t.x) <= 1; }
bool Tile::IsBottomTo(const Tile& t) const { return layer == t.layer && y + 2 == t.y && std::abs(x - t.x) <= 1; }
bool Tile::IsUpTo(const Tile& t) const {
    return layer == t.layer + 1 && std::abs(y - t.y) <= 1 && std::abs(x - t.x) <= 1;
}

bool Tile::IsClickable() const { return upNeis.empty() && (leftNeis.empty() || rightNeis.empty()); }

// Undealt neighbours are still in the lists during a deal, so this looks at ids and not at list
// size. An empty list counts as dealt, since all_of is true for it.
bool Tile::IsCreatable() const {
    if (id != -1) return false;
    const auto dealt = [](const std::vector<Tile*>& list) {
        return std::all_of(list.begin(), list.end(), [](const Tile* t) { return t->id != -1; });
    };
    return dealt(upNeis) && (dealt(leftNeis) || dealt(rightNeis));
}

namespace {
void Unlink(std::vector<Tile*>& list, const Tile* t) { std::erase(list, t); }
void Link(std::vector<Tile*>& list, Tile* t) {
    if (std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
}
}  // namespace

// Pass false when the tile may come back: Revive restores the links but not a deleted view.
void Tile::Destroy(bool withVision) {
    for (Tile* n : leftNeis) Unlink(n->rightNeis, this);
    for (Tile* n : rightNeis) Unlink(n->leftNeis, this);
    for (Tile* n : upNeis) Unlink(n->downNeis, this);
    for (Tile* n : downNeis) Unlink(n->upNeis, this);
    if (withVision) DeleteVision();
}

// A second Revive must not list the tile twice.
void Tile::Revive() {
    for (Tile* n : leftNeis) Link(n->rightNeis, this);
    for (Tile* n : rightNeis) Link(n->leftNeis, this);
    for (Tile* n : upNeis) Link(n->downNeis, this);
    for (Tile* n : downNeis) Link(n->upNeis, this);
}

void Tile::SetID(int value) {
    id = value;
    ShowPicture();
}

// ---- the view and the running game

void Tile::SetVision(TileVision* v) { vision = v; }

void Tile::ShowPicture() {
    if (auto* v = vision.Get()) v->ApplySprite();
}

void Tile::DeleteVision() {
    if (auto* v = vision.Get()) v->Delete();
}

void Tile::Select() {
    if (auto* v = vision.Get()) v->Select();
}

void Tile::Deselect() {
    if (auto* v = vision.Get()) v->Deselect();
}

namespace {
MahjongGame* RunningGame() {
    auto* controller = MahjongController::Instance();
    auto* activator = controller ? controller->Activator() : nullptr;
    return activator ? activator->Game() : nullptr;
}
}  // namespace

void Tile::OnUp() {
    if (!IsClickable()) return;
    if (auto* game = RunningGame()) game->Select(this);
}

void Tile::OnDown() {
    if (IsClickable()) return;
    if (auto* game = RunningGame()) game->WrongSelect(this);
}

void Tile::Describe(engine::Schema<Tile>& s) {
    s.Field("x", &Tile::x)
        .Field("y", &Tile::y)
        .Field("layer", &Tile::layer)
        .Field("id", &Tile::id)
        .Field("orderInLayer", &Tile::orderInLayer);
}
