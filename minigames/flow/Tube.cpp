/*
 * Keeps a tube's ordered cell list in step with the owner pointer held by each cell. A drag runs
 * through StartPath, AddCellToPath for each cell and FinishPath. AddCell takes cells from other
 * tubes and remembers those tubes in prevTubes; they keep their full lists while the drag lasts,
 * so a cut can be undone, and SaveGiveWay then makes the remaining cuts final. Stored solutions
 * are laid through the same AddCell.
 */
#include "Tube.h"

#include <algorithm>
#include <cstdlib>

#include "Board.h"
#include "Cell.h"
#include "ho/HOSounds.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"

namespace MiniGames::Flow {

Tube::Tube(Board* board, engine::Color color, int targetLength, bool showPath)
    : TargetLength(targetLength), Color(color), ShowPathSprites(showPath), board(board) {}

Tube::Tube(Board* board, Cell* start, Cell* end, engine::Color color)
    : Color(color), start(start), end(end), board(board) {
    ShowConectors();
}

bool Tube::IsPath(const Cell* cell) const { return std::find(path.begin(), path.end(), cell) != path.end(); }

void Tube::ShowConectors() {
    for (Cell* c : {start, end}) {
        if (!c) continue;
        c->SetTube(this);
        c->ShowJack();
    }
}

void Tube::CreateConectors() {
    if (path.empty()) return;
    start = path.front();
    end = path.back();
    ShowConectors();
}

// ---- drawing

void Tube::StartPath(Cell* cell) {
    if (IsHinted) return;
    // The list can still hold cells that another tube has taken, so only cells this tube owns are
    // cleared.
    for (Cell* c : path)
        if (c->tube == this) c->ClearPath();
    path.clear();
    ShowPathSprites = true;
    State = StateType::Init;
    AddCellToPath(cell);
}

void Tube::AddCellToPath(Cell* cell) {
    if (IsHinted || !cell) return;
    if (cell->tube && cell->tube->IsHinted) {
        cell->PlayBlockEffect();
        return;
    }
    Cell* last = path.empty() ? nullptr : path.back();
    if (cell == last) return;
    if (last) {
        // The drag reached a jack and goes on: the jack leaves the path again (and keeps its owner).
        if (path.size() > 2 && IsConector(last)) {
            last->ClearPath();
            path.pop_back();
            last = path.back();
        }
        // A distance of 1 is a direct neighbour. A diagonal move, say (2,3) to (3,4), gives 2 and
        // goes to the search.
        if (std::abs(cell->x - last->x) + std::abs(cell->y - last->y) < 2) {
            AddCell(cell);
        } else if (board) {
            // A fast drag skipped cells: fill the gap with the shortest crossable path.
            Cell* target = cell;
            // Other tubes may be crossed unless they are hinted, but not at their jacks. This
            // tube's own jack is allowed only as an end of the search, so a fill never runs
            // through it.
            const auto crossable = [this, last, target](const Cell* c) {
                Tube* owner = c->tube;
                if (!owner) return true;
                if (owner->IsHinted) return false;
                return !owner->IsConector(c) || (owner == this && (c == last || c == target));
            };
            if (board->pathFinder.GetPath(foundPath, last, cell, crossable)) {
                const auto found = foundPath;  // AddCell may search again through the tubes it cuts
                // Index 0 is the path's present last cell, so adding starts at 1.
                for (std::size_t i = 1; i < found.size(); ++i) AddCell(found[i]);
            }
        }
    } else {
        AddCell(cell);
    }
    if (path.size() > 1) State = StateType::Path;
    UpdateSprites();
}

void Tube::AddCell(Cell* cell) {
    if (!cell) return;
    // Re-entering the path cuts it back: with A B C D listed, adding B removes D, C and B, and B
    // is then appended, leaving A B.
    if (auto it = std::find(path.begin(), path.end(), cell); it != path.end()) {
        const auto i = static_cast<std::size_t>(it - path.begin());
        for (std::size_t k = path.size(); k-- > i;) {
            if (path[k]->tube == this) path[k]->ClearPath();
            path.erase(path.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
    Tube* owner = cell->tube;
    if (!(owner && owner != this && owner->IsConector(cell))) {
        path.push_back(cell);
        cell->SetTube(this);
        // The cell must already belong to this tube here, because the owner's GiveWay finds the
        // cut by looking for a cell with a different tube.
        if (owner && owner != this) {
            owner->GiveWay(cell);
            prevTubes.insert(owner);
            cell->PlayDisconnectEffect();
            HOSounds::Play("wrong");
        }
    }
    // The cut-back above may have released cells, so each tube cut during this drag tries again to
    // regain its path.
    for (Tube* t : prevTubes) t->GiveWay();
}

// Makes none of AddCell's checks for a repeated cell or another owner; these are left to the
// caller.
void Tube::AddCellToPathFront(Cell* cell) {
    if (!cell) return;
    path.insert(path.begin(), cell);
    cell->SetTube(this);
    UpdateSprites();
}

void Tube::AddPath(const std::vector<Cell*>* list) {
    if (!list) return;
    // The copy keeps the loop valid if the list is this tube's own path, which AddCell edits.
    const auto copy = *list;
    for (Cell* c : copy) AddCell(c);
}

// ---- giving way

void Tube::GiveWay(Cell* cell) {
    // Keeps the longer part, provided it can begin at a jack. With eight cells ending in a jack
    // and a cut at index 2, 2 < 4 turns the path round; the cut moves to index 5 and five cells
    // stay instead of two.
    if (State == StateType::Path && path.size() > 1 && IsConector(path.back())) {
        const auto it = std::find(path.begin(), path.end(), cell);
        if (it != path.end() && static_cast<std::size_t>(it - path.begin()) < path.size() / 2)
            std::reverse(path.begin(), path.end());
    }
    GiveWay();
}

// Walks from the front, retaking cells without a tube, up to the first one held by another tube.
// Returns true while such a cut exists. If index 3 of six is taken, 0 to 2 stay laid and 4 and 5
// are cleared but remain listed; once 3 to 5 have no tube, a later call takes them all back.
bool Tube::GiveWay() {
    std::size_t j = path.size();
    for (std::size_t i = 0; i < path.size(); ++i) {
        Cell* c = path[i];
        if (!c->tube) {
            c->SetTube(this);
        } else if (c->tube != this) {
            j = i;
            break;
        }
    }
    if (j == path.size()) {
        State = StateType::Path;
        UpdateSprites();
        CheckCompleted();
        return false;
    }
    for (std::size_t k = j; k < path.size(); ++k)
        if (path[k]->tube == this) path[k]->ClearPath();
    UpdateSprites(static_cast<int>(j));
    giveWayIndex = static_cast<int>(j);
    State = StateType::GiveWay;
    return true;
}

// Erases the listed tail from the cut on, after which it can no longer be regained.
void Tube::SaveGiveWay() {
    if (State != StateType::GiveWay) return;
    if (giveWayIndex >= 0 && static_cast<std::size_t>(giveWayIndex) < path.size())
        path.erase(path.begin() + giveWayIndex, path.end());
    State = StateType::Path;
}

void Tube::FinishPath() {
    if (IsHinted) return;
    // The cut tubes are settled before the set is emptied, so the next drag starts with none to
    // restore.
    for (Tube* t : prevTubes) t->SaveGiveWay();
    prevTubes.clear();
    CheckCompleted();
}

void Tube::CheckCompleted() {
    // Two adjacent jacks joined directly make a path of two cells, which does not count as
    // completed.
    if (path.size() > 2 && IsConector(path.front()) && IsConector(path.back())) State = StateType::Completed;
}

// ---- pieces

void Tube::UpdateSprites(int count) {
    if (!ShowPathSprites) return;
    // A count below the length draws the part before a cut: with 3, index 2 gets an end piece
    // facing index 1.
    count = std::min(count, Length());
    for (int i = 0; i < count; ++i) {
        Cell* c = path[i];
        if (i == 0 && count <= 1) {
            c->SetSprite("");
            continue;
        }
        if (i == 0 || i == count - 1) {
            const Cell* n = i == 0 ? path[1] : path[count - 2];
            if (n->x > c->x)
                c->SetSprite("CenterRight");
            else if (n->x < c->x)
                c->SetSprite("CenterLeft");
            else if (n->y > c->y)
                c->SetSprite("CenterUp");
            else if (n->y < c->y)
                c->SetSprite("CenterDown");
            continue;
        }
        const Cell* p = path[i - 1];
        const Cell* n = path[i + 1];
        const int x = c->x, y = c->y;
        // Both neighbours are tested in either order, so the piece does not depend on the drawing
        // direction. From (1,2) through (2,2) to (2,3), or the reverse, the middle cell shows
        // UpLeft.
        if (p->x == x && n->x == x)
            c->SetSprite("Vertical");
        else if (p->y == y && n->y == y)
            c->SetSprite("Horisontal");
        else if ((p->x < x && y < n->y) || (n->x < x && y < p->y))
            c->SetSprite("UpLeft");
        else if ((x < p->x && y < n->y) || (x < n->x && y < p->y))
            c->SetSprite("UpRight");
        else if ((p->x < x && n->y < y) || (n->x < x && p->y < y))
            c->SetSprite("DownLeft");
        else if ((x < p->x && n->y < y) || (x < n->x && p->y < y))
            c->SetSprite("DownRight");
    }
}

void Tube::ClearPath() {
    for (Cell* c : path) c->ClearPath();
    path.clear();
}

void Tube::Clear() {
    for (Cell* c : path) c->Clear();
    path.clear();
}

void Tube::LoadValidPath() {
    ClearPath();
    path = validPath;
    // Ownership is written directly, so no other tube gives way, and neither state nor sprites
    // change.
    for (Cell* c : path) c->tube = this;
}

// ---- the stored solution

void Tube::ShowValidPath(bool isGlow) {
    ClearPath();
    const auto cells = validPath;
    // Laying through AddCell makes tubes in the way give way. No drag ends here, so their cuts are
    // made final below.
    for (Cell* c : cells) AddCell(c);
    ShowPathSprites = true;
    UpdateSprites();
    if (isGlow) {
        for (std::size_t i = 1; i + 1 < path.size(); ++i) path[i]->ShowWired();
        State = StateType::Completed;
        // Set after laying; from now on StartPath, AddCellToPath and FinishPath return at once for
        // this tube.
        IsHinted = true;
    }
    for (Tube* t : prevTubes) t->SaveGiveWay();
    prevTubes.clear();
}

void Tube::ShowValidPathDelayed() {
    // A tube made without a shared owner has no weak link: it is laid through this pointer.
    std::weak_ptr<Tube> weak = weak_from_this();
    // Recorded now because, inside the callback, an empty lock alone could not tell a tube that
    // never had a shared owner from one already destroyed.
    const bool shared = !weak.expired();
    auto action = [weak, shared, raw = this] {
        auto held = weak.lock();
        Tube* t = shared ? held.get() : raw;
        if (!t) return;  // a new level replaced it
        t->ShowValidPath(true);
        if (t->start) t->start->PlayConnectEffect();
        if (t->end) t->end->PlayConnectEffect();
    };
    if (auto* go = board ? board->owner.Get() : nullptr)
        engine::TweenEngine::delayedCall(go, 0.5f, action);
    else
        engine::TweenEngine::delayedCall(0.5f, action);
}

void Tube::ShowComplitedEffect() {
    if (start) start->ShowGlow();
    if (end) end->ShowGlow();
}

}  // namespace MiniGames::Flow
