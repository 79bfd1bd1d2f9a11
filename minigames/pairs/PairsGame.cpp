/*
 * Runs one play from building the table to undoing its input changes. Create builds the panel,
 * score and hints around the play; Start then hooks up input and calls SetUp, which pairs the
 * items, scatters them and shuffles their depths. Taps arrive at OnItemTapped, pass the blocking
 * test and drive a two-state selection that ends in Match or Mismatch. The same overlap test
 * serves taps and the level check, so what the check finds clearable is judged by the rule the
 * player meets. The items list is shared by both and shrinks with each match.
 */
#include "PairsGame.h"

#include <algorithm>

#include "Item.h"
#include "PairsGameActivator.h"
#include "PairsGameController.h"
#include "PairsGameInfo.h"
#include "PairsGameScoreLayer.h"
#include "core/startup/BatteryManager.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Randomizer.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOSounds.h"
#include "ho/launch/UniversalController.h"
#include "ho/tools/HOHintLayer.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "minigames/frame/MGMainWindowStarter.h"
#include "minigames/pairs/geometry/MeshColliderToPolygonsAdapter.h"
#include "minigames/pairs/geometry/PolygonsController.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "scene/InputSink.h"

namespace MiniGames::Pairs {

using Geometry::Poligon::MeshColliderToPolygonsAdapter;

namespace {

void PairsGameLog(const std::string& text) { engine::Debug::Log("Pairs: " + text); }
void PairsGameLogError(const std::string& text) { engine::Debug::LogError("Pairs: " + text); }

MeshColliderToPolygonsAdapter* Poly(const Item* item) { return item ? item->Polygons() : nullptr; }

}  // namespace

const std::vector<std::string>& PairsGame::ToolPaths() {
    static const std::vector<std::string> paths{"Items.PairsTools.PairsHint", "Items.HOTools.TimeHint"};
    return paths;
}

// ---- construction

std::shared_ptr<PairsGame> PairsGame::Create(PairsGameActivator* activator) {
    auto game = std::make_shared<PairsGame>(activator);
    // The play is put in the launcher before Build, so code that Build runs can already find it
    // there.
    UniversalController::Instance()->Game = game;
    game->Build();
    return game;
}

PairsGame* PairsGame::Current() {
    auto* a = PairsGameActivator::Current();
    return a ? a->Game() : nullptr;
}

PairsGame::PairsGame(PairsGameActivator* a) : activator(a) {
    if (a) polygonsController = a->GetComponent<Geometry::Poligon::PolygonsController>();
    // A bare play gets its own info, so Match can count without a controller. Build swaps it for
    // the controller's when there is one, which is the one PairsCountView reads.
    info = std::make_shared<PairsGameInfo>();
}

PairsGame::~PairsGame() = default;

void PairsGame::Build() {
    auto* controller = PairsGameController::Instance();
    settings = controller ? controller->Settings() : nullptr;
    if (!settings) PairsGameLogError("no node " + PairsGameSettings::Path + "; the defaults play (10 pairs, no score)");
    if (controller && controller->Info()) info = controller->Info();
    const PairsGameSettings defaults;
    levelSettings = (settings ? *settings : defaults).CurrentLevelSettings();
    SetScoreLayer(std::make_shared<PairsGameScoreLayer>(settings, OnMatch, LifeToken()));
    SetHintLayer(std::make_shared<HOHintLayer>());
    hintLayer->Init(this, ToolPaths());

    auto* windows = InstancesManager::WindowsManager();
    const auto ref = windows ? windows->CreateWindow(std::make_shared<MGMainWindowStarter>(this)) : nullptr;
    auto* panel = ref ? dynamic_cast<HOMainPanelViewController*>(ref->View()) : nullptr;
    MainPanelViewController = panel;
    if (panel)
        panel->Show();
    else
        PairsGameLogError("the in-game panel MiniGames/Pairs/MainPanel could not be opened");

    SetHintManager(std::make_shared<HOHintManager>(this, HOHintManager::PlayKind::PairsGame));
    // The handler keeps a link instead of a bare pointer, so a hint that finishes after the play
    // is gone does nothing.
    hintManager->OnHintFinished.Add([link = Link(this)] {
        if (auto* g = link.Get()) g->HintManagerOnHintFinished();
    });
    // Comes last, when the hint layer and the hint manager are both set.
    if (panel) panel->InitHints();
}

float PairsGame::OverlapPercent() const {
    return settings ? settings->OverlapPercent() : PairsGameSettings().overlapPercent;
}

int PairsGame::ScorePerPair() const { return settings ? settings->ScorePerPair() : 0; }

void PairsGame::Start() {
    MiniGame::Start();
    auto* a = activator.Get();
    if (auto* sink = a ? a->BackgroundInputSink.Get(a) : nullptr) {
        backgroundConnection_ = sink->OnUp.Add([link = Link(this)](engine::GameObject* sender) {
            if (auto* g = static_cast<PairsGame*>(link.Get())) g->OnBackgroundUp(sender);
        });
        backgroundBound_ = true;
    }
    // Only the object the touch ray hits first is touched, so an item is touched where it is visible.
    if (auto* input = InstancesManager::Container() ? InstancesManager::InputManager() : nullptr) {
        // The earlier mode is kept for Dispose, which puts it back if raycastSet_ says it was
        // changed.
        prevRaycastMode = input->RaycastMode();
        input->SetRaycastMode(InputManager::RaycastModeType::RayCast);
        raycastSet_ = true;
    }
    if (auto* battery = InstancesManager::Container() ? InstancesManager::BatteryManager() : nullptr)
        battery->SetCurProfile(BatteryManager::EnergyProfiles::Normal);
    SetUp();
}

// ---- set-up

void PairsGame::SetUp() {
    // The steps build on each other: pairing sets PairItem, which the level check needs; placement
    // gives depths and outlines; the shuffle then changes depths alone; the last loop writes the
    // result to the transforms.
    items.clear();
    pairs.clear();
    placementRetries_.clear();
    auto* a = activator.Get();
    if (!a) {
        PairsGameLogError("no activator: the table is empty");
        return;
    }
    std::vector<Item*> found = a->gameObject()->GetComponentsInChildren<Item>();
    if (found.size() % 2 != 0) {
        PairsGameLogError("an odd number of items (" + std::to_string(found.size()) + "); the last, " +
                          found.back()->gameObject()->name() + ", has no twin and is left out");
        found.back()->gameObject()->SetActive(false);
        found.pop_back();
    }
    // Twins are taken by their order in the list, 0 with 1 and 2 with 3, without comparing
    // sprites, so twins must be neighbours there. Of 7 items the last is dropped above and three
    // pairs remain.
    for (std::size_t i = 0; i + 1 < found.size(); i += 2) {
        Item* first = found[i];
        Item* second = found[i + 1];
        auto usable = [](Item* it) { return it->Sprite() && it->Polygons() && it->Polygons()->Area() > 0; };
        if (!usable(first) || !usable(second)) {
            PairsGameLogError("the pair " + first->gameObject()->name() + " / " + second->gameObject()->name() +
                              " lacks a sprite or an outline and is left out");
            first->gameObject()->SetActive(false);
            second->gameObject()->SetActive(false);
            continue;
        }
        first->PairItem = second;
        second->PairItem = first;
        pairs.push_back({first, second});
    }
    // Shuffled before depths are given out, so chance decides which pair starts on top.
    Randomizer::RandomizeList(pairs);

    items.resize(pairs.size() * 2);
    int index = 0;
    for (const auto& pair : pairs) {
        for (int k = 0; k < 2; ++k) {
            Item* item = pair[std::size_t(k)];
            items[std::size_t(index)] = item;
            auto t = item->transform()->localPosition();
            // Depths fall with the index, 0 to -5 for three pairs, and a lower one lies on top.
            // Twins get neighbouring depths, so going from the top down, a pair is covered by
            // nothing but its own twin, which the check leaves out. The heap is therefore
            // clearable before the shuffle begins.
            item->transform()->SetLocalPosition({t.x, t.y, float(-index)});
            PlaceRandomly(item, true);
            if (k == 1) {
                // The second item moves, keeping its turn, until it no longer touches its twin.
                // After 50 tries the last place stands, touching or not, so the loop ends even on
                // a crowded table.
                int tries = 0;
                while (tries < MaxPlacementTries && Poly(item)->CheckCollision(Poly(pair[0]))) {
                    PlaceRandomly(item, false);
                    ++tries;
                }
                placementRetries_.push_back(tries);
            }
            ++index;
        }
    }

    // Stacking shuffle: a swap of depths stays only while the heap stays clearable.
    const int n = int(items.size());
    // Two tries per item: 10 pairs make 20 items and 40 tries. Refused swaps and equal indices use
    // up a try.
    for (int s = 0; s < 2 * n; ++s) {
        const int i = Randomizer::GetRandValue(0, n), j = Randomizer::GetRandValue(0, n);
        if (i == j) continue;
        auto* pi = Poly(items[std::size_t(i)]);
        auto* pj = Poly(items[std::size_t(j)]);
        // The depths are swapped first because the check compares Z, not list positions. If the
        // swap stays, the list follows, so its order keeps matching the depths; otherwise the
        // depths go back.
        std::swap(pi->Z, pj->Z);
        if (IsLevelValid())
            std::swap(items[std::size_t(i)], items[std::size_t(j)]);
        else
            std::swap(pi->Z, pj->Z);
    }
    // Until here the shuffled depths are in the polygons alone. The resting place is taken after
    // the depth is written, as the animations start from it.
    for (Item* item : items) {
        item->SetLocalPositionZ(Poly(item)->Z);
        item->SetPosition(item->transform()->position());
    }
    PairsGameLog("the table holds " + std::to_string(pairs.size()) + " pairs");
}

void PairsGame::PlaceRandomly(Item* item, bool newRotation) {
    auto* a = activator.Get();
    auto* poly = Poly(item);
    if (!a || !poly) return;
    engine::Transform* t = item->transform();
    if (newRotation) t->SetLocalEulerAngles({0, 0, Randomizer::GetRandValue(-180.f, 180.f)});
    const engine::Bounds b = poly->GetLocalBounds();
    // The range is narrowed by the outline so that all of it stays on the table: with a table from
    // -400 to 400 and bounds from -50 to 50, x falls between -350 and 350.
    const float x = Randomizer::GetRandValue(a->MinX - b.min().x, a->MaxX - b.max().x);
    const float y = Randomizer::GetRandValue(a->MinY - b.min().y, a->MaxY - b.max().y);
    t->SetLocalPosition({x, y, t->localPosition().z});
    // The collision and overlap tests work on the polygons, so these must follow before the next
    // test.
    poly->UpdatePolygonsPosition();
}

// ---- blocking and the level check

bool PairsGame::CheckItemParticlyOverlap(const Item* item1, const Item* exclude, const std::vector<Item*>& list) const {
    // A cover is an item with a lower Z. The limit is a share of the covered item's own area: at
    // 0.2 and an area of 1000 a single cover of 200 blocks, while two of 150 do not. An item
    // without polygons neither blocks nor is blocked.
    auto* p1 = Poly(item1);
    if (!p1) return false;
    const float limit = OverlapPercent() * p1->Area();
    for (const Item* other : list) {
        auto* po = Poly(other);
        if (!po || other == item1 || other == exclude || !(p1->Z > po->Z)) continue;
        // Spares the area calculation for items far apart. With a limit of 0 it also keeps them
        // from counting as covers, since their shared area of 0 would reach it.
        if (!p1->Bounds().Intersects(po->Bounds())) continue;
        // Each cover is judged alone: several small covers do not add up to a block.
        if (p1->GetIntersectionArea(po) >= limit) return true;
    }
    return false;
}

bool PairsGame::CheckItemParticlyOverlap(const Item* item, const Item* exclude) const {
    return CheckItemParticlyOverlap(item, exclude, items);
}

bool PairsGame::IsBlocked(const Item* item) const {
    return item && CheckItemParticlyOverlap(item, item->PairItem.Get());
}

// Plays the heap through on a copy, taking each pair whose items are both free, until a pass takes
// nothing. Taking a pair can uncover others but not cover any, so the order does not matter and no
// backtracking is needed. An empty table is valid.
bool PairsGame::IsLevelValid() {
    tempItems = items;
    bool removed = true;
    while (removed && !tempItems.empty()) {
        removed = false;
        for (int k = int(tempItems.size()) - 1; k >= 0; --k) {
            if (k >= int(tempItems.size())) continue;
            Item* item = tempItems[std::size_t(k)];
            Item* twin = item->PairItem.Get();
            const auto at = std::find(tempItems.begin(), tempItems.end(), twin);
            if (at == tempItems.end()) continue;
            if (CheckItemParticlyOverlap(item, twin, tempItems) || CheckItemParticlyOverlap(twin, item, tempItems))
                continue;
            const int twinIndex = int(at - tempItems.begin());
            // The higher index goes first, so that the lower one still points at its item.
            tempItems.erase(tempItems.begin() + std::max(k, twinIndex));
            tempItems.erase(tempItems.begin() + std::min(k, twinIndex));
            // With k at 4 and the twin at 2, the unvisited item 3 slides to index 2; this step and
            // the loop's own bring k there.
            if (twinIndex < k) --k;  // the twin stood before it: the walk goes on from the right place
            removed = true;
        }
    }
    return tempItems.empty();
}

// ---- taps

void PairsGame::OnItemTapped(Item* item) {
    if (!Playable() || !item || item->IsMatched()) return;
    // Items that SetUp left out are not in the list; a tap on one does not even count as wrong.
    if (std::find(items.begin(), items.end(), item) == items.end()) return;
    if (IsBlocked(item)) {
        item->BlockedAnimation();
        OnBlockedItemSelected(item);
        return;
    }
    OnItemSelected(item);
}

void PairsGame::OnItemSelected(Item* item) {
    HOSounds::Play("click_1");
    if (pairsState == StateType::Idle) {
        item1 = item;
        item->SetSelection(true);
        pairsState = StateType::Item1Selected;
        return;
    }
    item2 = item;
    if (auto* first = item1.Get()) first->SetSelection(false);
    // Back to Idle before the comparison, because Mismatch calls OnItemSelected again and needs
    // its first-item branch. Tapping the selected item a second time drops it and counts as a
    // wrong tap.
    pairsState = StateType::Idle;
    if (item1.Get() == item) {
        item1.Reset();
        item2.Reset();
        IncreaseFailCounter();
        return;
    }
    CheckMatch();
}

void PairsGame::CheckMatch() {
    Item* a = item1.Get();
    Item* b = item2.Get();
    if (!a || !b) return;
    // Twins are recognised by sprite name. An empty name, which SpriteId gives without a sprite,
    // matches nothing.
    if (!a->SpriteId().empty() && a->SpriteId() == b->SpriteId())
        Match();
    else
        Mismatch();
}

// Off the list, the item stops covering those below at once, though its object lives until the
// flight ends.
void PairsGame::Forget(Item* item) {
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
    if (auto* c = polygonsController.Get()) c->RemoveItem(Poly(item));
}

void PairsGame::Match() {
    Item* a = item1.Get();
    Item* b = item2.Get();
    // The selection is cleared before OnMatch is raised, so its handlers find none; the local
    // pointers carry the pair on.
    item1.Reset();
    item2.Reset();
    if (!a || !b) return;
    HOSounds::Play("item_fly");
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                               [a, b](const std::vector<Item*>& p) { return p[0] == a || p[0] == b; }),
                pairs.end());
    Forget(a);
    Forget(b);
    // Both places are read before either item moves: (100, 200) and (300, 400) meet at (200, 300).
    const engine::Vector3 pa = a->transform()->position(), pb = b->transform()->position();
    const engine::Vector3 m = (pa + pb) * 0.5f;
    a->Match(m);
    b->Match(m);
    // Counted before OnMatch, so its handlers see the new number.
    ++info->ItemsCount;
    OnMatch.Raise();
    // Further matches after the win must not end the play again.
    if (info->ItemsCount >= levelSettings.PairsCount && state == MiniGameState::Active) GameWin(1.0f);
    ZeroFailCounter();
}

void PairsGame::Mismatch() {
    Item* a = item1.Get();
    Item* b = item2.Get();
    if (a) a->Mismatch();
    if (b) b->Mismatch();
    item1.Reset();
    item2.Reset();
    OnMismatch.Raise();
    // The second item becomes the new first one, so its twin needs just one more tap. The
    // references are cleared beforehand because this call sets item1 anew.
    if (b) OnItemSelected(b);
    IncreaseFailCounter();
}

// A tap on a blocked item also drops a waiting first selection, so the next free item tapped
// starts a new pair.
void PairsGame::OnBlockedItemSelected(Item*) {
    if (pairsState == StateType::Item1Selected) {
        if (auto* first = item1.Get()) first->SetSelection(false);
        item1.Reset();
        pairsState = StateType::Idle;
    }
    OnBlockedSelected.Raise();
}

void PairsGame::OnBackgroundUp(engine::GameObject*) {
    if (Playable()) IncreaseFailCounter();
}

// ---- hint

void PairsGame::OnPairsHint() {
    if (pairs.empty()) return;
    // With an item selected the hint completes its pair; otherwise it takes the last pair in the
    // list. It goes straight to Match, so neither blocking nor sprites are tested, and the pair
    // counts towards the win.
    Item* first = pairsState == StateType::Item1Selected ? item1.Get() : nullptr;
    if (first && first->PairItem) {
        item2 = first->PairItem;
    } else {
        item1 = pairs.back()[0];
        item2 = pairs.back()[1];
    }
    if (auto* selected = item1.Get()) selected->SetSelection(false);
    // Match does not touch the state, so it is reset here.
    pairsState = StateType::Idle;
    Match();
}

// ---- end

void PairsGame::Dispose() {
    // Each input change is undone under the flag its step in Start set, so a play disposed before
    // Start, or twice, does not undo what it has not done.
    MiniGame::Dispose();
    if (backgroundBound_) {
        auto* a = activator.Get();
        if (auto* sink = a ? a->BackgroundInputSink.Get(a) : nullptr) sink->OnUp.Remove(backgroundConnection_);
        backgroundBound_ = false;
    }
    if (raycastSet_) {
        if (auto* input = InstancesManager::Container() ? InstancesManager::InputManager() : nullptr)
            input->SetRaycastMode(prevRaycastMode);
        raycastSet_ = false;
    }
    OnMatch.Clear();
    OnMismatch.Clear();
    OnBlockedSelected.Clear();
}

}  // namespace MiniGames::Pairs
