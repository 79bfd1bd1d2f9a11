// The picture puzzle in the shipped game's town. Targets: cutting and dealing a 6 x 6 picture
// (BM_PuzzleCutAndDeal: 36 pieces from the piece template, each clipped, the deal's derangement and its 36
// moves started) within 3x of instantiating 36 plain copies of the piece template (BM_PieceTemplateCopies);
// a frame of a dealt 5 x 5 puzzle with two swaps moving and a glow fading (BM_PuzzleFrameMoving) within
// 1.5x of a frame with the same pieces at rest (BM_PuzzleFrameAtRest). Compare the pairs of one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ShippedGame.h"
#include "content/bundles/AddressableAssets.h"
#include "content/bundles/AssetBundlesManager.h"
#include "core/state/CurrentGameState.h"
#include "gui/windows/ViewController.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "minigames/puzzle/PuzzleElement.h"
#include "minigames/puzzle/PuzzleGame.h"
#include "minigames/puzzle/PuzzleGameActivator.h"
#include "minigames/puzzle/PuzzleGameController.h"
#include "minigames/puzzle/PuzzleView.h"
#include "platform/atlas/AtlasSystem.h"
#include "platform/engine/resources/Resources.h"

namespace {

using namespace MiniGames::Puzzle;
constexpr float kDt = ShippedGame::kDt;

// Picture loads answered at once by the benchmark.
class PictureStore : public engine::IAssetStore {
public:
    engine::AsyncOperationHandle LoadAssetAsync(const std::string& name, engine::AssetType type) override {
        last = std::make_shared<engine::AssetOperation>(name, type);
        return last;
    }
    void GetDownloadSizeAsync(const std::string&, std::function<void(std::int64_t)> onKnown) override { onKnown(0); }
    void ClearCache() override {}
    engine::AsyncOperationHandle last;
};

const char* kActivator = R"({"name": "PuzzleActivator", "components": [
  {"type": "PuzzleGameActivator", "puzzleElementTemplate": "MiniGames/Puzzle/PuzzleElement", "Saturate": 0.15}]})";
const char* kPicture = R"({"name": "Picture", "components": [
  {"type": "AtlasClippedSpriteCustom", "collection": "PuzzleLighthouse", "spriteName": "picture"}]})";

struct World : ShippedGame {
    std::shared_ptr<PictureStore> store = std::make_shared<PictureStore>();
    std::shared_ptr<const engine::Template> activator, picture, piece;
    // The picture's collection, held for the run: a cut begins once the picture has loaded, and ending a play
    // would otherwise drop the last hold on it, so that the next round decoded its page again.
    std::shared_ptr<engine::AtlasSpriteCollectionData> pictureAtlas;

    World() : ShippedGame("quillmere-puzzle-bench-") {
        engine::Addressables::SetStore(store);
        AssetBundlesManager::ResetForTests();
        activator = engine::Resources::ParseTemplate(kActivator, "activator");
        picture = engine::Resources::ParseTemplate(kPicture, "picture");
        piece = engine::Resources::LoadTemplate("MiniGames/Puzzle/PuzzleElement");
        pictureAtlas = engine::AtlasSystem::LoadResourceByName<engine::AtlasSpriteCollectionData>("PuzzleLighthouse");
    }
    ~World() { engine::Addressables::SetStore(nullptr); }

    // The puzzle location mounted with every level row n x n.
    void Mount(int n) {
        auto location = CurrentGameState::Instance()->GetModel<LocationModel>("Locations.PaintedScreen");
        UniversalController::Instance()->MountLocationAndSectorModelByLocationModel(location);
        if (auto* controller = PuzzleGameController::Instance())
            if (const auto settings = controller->Settings())
                for (auto& row : settings->Settings) row.TilesX = row.TilesY = n;
    }
    // A new play: built and started, its picture's load waiting.
    std::shared_ptr<PuzzleGame> Start(engine::GameObject*& root) {
        root = engine::Resources::Instantiate(*activator);
        app->Step(kDt);
        return std::dynamic_pointer_cast<PuzzleGame>(UniversalController::Instance()->Game);
    }
    void End(engine::GameObject* root, PuzzleGame* game) {
        auto* panel = game ? game->MainPanelViewController.Get() : nullptr;
        engine::GameObject::DestroyImmediate(root);
        if (panel) engine::GameObject::DestroyImmediate(panel->gameObject());
        UniversalController::Instance()->Game.reset();
    }
};
World& TheWorld() {
    static World world;
    return world;
}

void BM_PuzzleCutAndDeal(benchmark::State& state) {
    World& world = TheWorld();
    if (!world.pictureAtlas) {
        state.SkipWithError("the picture's collection did not load");
        return;
    }
    world.Mount(6);
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject* root = nullptr;
        const auto game = world.Start(root);
        if (!game || !world.store->last) {
            state.SkipWithError("the puzzle did not start");
            break;
        }
        state.ResumeTiming();
        world.store->last->Succeed(world.picture, "");
        game->View()->OnStartButtonClick();
        state.PauseTiming();
        if (game->Elements().size() != 36u) state.SkipWithError("not 36 pieces");
        world.End(root, game.get());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PuzzleCutAndDeal)->Unit(benchmark::kMicrosecond);

void BM_PieceTemplateCopies(benchmark::State& state) {
    World& world = TheWorld();
    auto* parent = engine::GameObject::Create("Copies");
    std::vector<engine::GameObject*> copies;
    for (auto _ : state) {
        for (int i = 0; i < 36; ++i)
            copies.push_back(engine::Resources::Instantiate(*world.piece, parent->transform()));
        state.PauseTiming();
        for (auto* c : copies) engine::GameObject::DestroyImmediate(c);
        copies.clear();
        state.ResumeTiming();
    }
    engine::GameObject::DestroyImmediate(parent);
}
BENCHMARK(BM_PieceTemplateCopies)->Unit(benchmark::kMicrosecond);

// A dealt 5 x 5 play, kept for the frame benchmarks.
struct Dealt {
    engine::GameObject* root = nullptr;
    std::shared_ptr<PuzzleGame> game;
};
Dealt& TheDeal() {
    static Dealt dealt = [] {
        World& world = TheWorld();
        world.Mount(5);
        Dealt d;
        d.game = world.Start(d.root);
        if (d.game && world.store->last) {
            world.store->last->Succeed(world.picture, "");
            d.game->View()->OnStartButtonClick();
            world.app->RunFrames(30, kDt);
        }
        return d;
    }();
    return dealt;
}

// Two swaps moving and the first piece's glow fading; started again off the clock when they end.
void Move(PuzzleGame& game) {
    const auto pieces = game.Elements();
    pieces[0]->Swap(pieces[1]);
    pieces[2]->Swap(pieces[3]);
    pieces[0]->ShowSelection();
    pieces[0]->SetSelection(false);
}

void BM_PuzzleFrameMoving(benchmark::State& state) {
    Dealt& d = TheDeal();
    if (!d.game || !d.game->Playable()) {
        state.SkipWithError("the puzzle did not deal");
        return;
    }
    World& world = TheWorld();
    for (auto _ : state) {
        if (d.game->Elements()[0]->State() != PuzzleElement::StateType::MoveToTile) {
            state.PauseTiming();
            Move(*d.game);
            state.ResumeTiming();
        }
        world.app->Step(kDt);
    }
}
BENCHMARK(BM_PuzzleFrameMoving)->Unit(benchmark::kMicrosecond);

void BM_PuzzleFrameAtRest(benchmark::State& state) {
    Dealt& d = TheDeal();
    if (!d.game) {
        state.SkipWithError("the puzzle did not deal");
        return;
    }
    World& world = TheWorld();
    world.app->RunFrames(180, kDt);  // every move and glow ended
    for (auto _ : state) world.app->Step(kDt);
}
BENCHMARK(BM_PuzzleFrameAtRest)->Unit(benchmark::kMicrosecond);

// The same frame after 1,000 more plays started, dealt and ended as End ends them: an ended play leaves nothing
// that a later frame pays for (BM_PuzzleFrameAtRest is its measure).
void BM_PuzzleFrameAtRestAfterManyPlays(benchmark::State& state) {
    Dealt& d = TheDeal();
    World& world = TheWorld();
    static const bool played = [&world] {
        world.Mount(5);
        for (int i = 0; i < 1000; ++i) {
            engine::GameObject* root = nullptr;
            const auto game = world.Start(root);
            if (!game || !world.store->last) return false;
            world.store->last->Succeed(world.picture, "");
            game->View()->OnStartButtonClick();
            world.app->Step(kDt);
            world.End(root, game.get());
        }
        world.app->RunFrames(60, kDt);
        return true;
    }();
    if (!d.game || !played) {
        state.SkipWithError("the plays did not start");
        return;
    }
    for (auto _ : state) world.app->Step(kDt);
}
BENCHMARK(BM_PuzzleFrameAtRestAfterManyPlays)->Unit(benchmark::kMicrosecond);

}  // namespace
