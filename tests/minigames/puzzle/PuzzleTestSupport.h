#pragma once
// The puzzle on the shipped demo world without its scene: an activator built from a small template with the
// shipped piece template, the in-game panel opened for real, and the picture's load answered by the test.
#include <memory>
#include <string>
#include <vector>

#include "content/bundles/AddressableAssets.h"
#include "content/bundles/AssetBundlesManager.h"
#include "gui/widgets/DragAndDropController.h"
#include "ho_ui/hud/HUDSupport.h"
#include "minigames/frame/MiniGameControllerFactory.h"
#include "minigames/puzzle/PuzzleElement.h"
#include "minigames/puzzle/PuzzleGame.h"
#include "minigames/puzzle/PuzzleGameActivator.h"
#include "minigames/puzzle/PuzzleGameController.h"
#include "minigames/puzzle/PuzzleView.h"
#include "platform/engine/resources/Resources.h"
#include "tutorial/TutorialController.h"

namespace puzzletest {

using MiniGames::Puzzle::PuzzleElement;
using MiniGames::Puzzle::PuzzleGame;
using MiniGames::Puzzle::PuzzleGameActivator;
using MiniGames::Puzzle::PuzzleGameController;
using State = PuzzleElement::StateType;

using PictureStore = qmtest::ManualAssetStore;

inline const char* kActivator = R"({"name": "PuzzleActivator", "components": [
  {"type": "PuzzleGameActivator", "puzzleElementTemplate": "MiniGames/Puzzle/PuzzleElement", "Saturate": 0.15,
   "Loading": "Loading", "ExitButton": "ExitPanel/ExitButton"}],
 "children": [{"name": "Loading", "active": false},
              {"name": "ExitPanel", "active": false, "children": [
                {"name": "ExitButton", "components": [{"type": "BoxCollider"}, {"type": "InputSink"}]}]}]})";

inline const char* kPicture = R"({"name": "Picture", "components": [
  {"type": "AtlasClippedSpriteCustom", "collection": "PuzzleLighthouse", "spriteName": "picture"}]})";

class PuzzleWorld : public qmtest::HUDWorld {
protected:
    PuzzleWorld() {
        store_ = std::make_shared<PictureStore>();
        engine::Addressables::SetStore(store_);
        AssetBundlesManager::ResetForTests();
        location_ = Mount("PaintedScreen", 0);
    }
    virtual bool WithTutorial() const { return false; }
    // The panel exists and nothing has started yet.
    virtual void BeforeFirstFrame() {}
    ~PuzzleWorld() override {
        if (auto* a = activator_.Get()) engine::GameObject::DestroyImmediate(a->gameObject());
        launcher->Game.reset();
        MiniGameControllerFactory::DisposeCurrent();
        PuzzleElement::ClearMaterials();
        AssetBundlesManager::ResetForTests();
        engine::Addressables::SetStore(nullptr);
    }
    // The activator wakes (the game is built) and starts (the picture's load begins).
    void Build() {
        auto tpl = engine::Resources::ParseTemplate(kActivator, "activator");
        ASSERT_TRUE(tpl);
        auto* go = engine::Resources::Instantiate(*tpl);
        ASSERT_TRUE(go);
        activator_ = go->GetComponent<PuzzleGameActivator>();
        ASSERT_TRUE(activator_);
        // The first-time message has tests of its own; the rest play as a returning player does (the step
        // sees the stage complete at its start).
        if (!WithTutorial()) TutorialController::MakeComplete("TargetTutorialPuzzle1");
        BeforeFirstFrame();
        Step(1);
        puzzle = std::dynamic_pointer_cast<PuzzleGame>(launcher->Game);
        ASSERT_TRUE(puzzle);
    }
    // The picture arrives and the pieces are cut.
    void Load(const char* picture = kPicture) {
        ASSERT_FALSE(store_->ops.empty());
        auto tpl = engine::Resources::ParseTemplate(picture, "picture");
        store_->ops.back()->Succeed(tpl, "");
        Step(1);
    }
    // Built, loaded and dealt: every piece idle.
    void Deal() {
        Build();
        Load();
        ASSERT_TRUE(puzzle->View());
        puzzle->View()->OnStartButtonClick();
        Seconds(0.5f);
        ASSERT_TRUE(puzzle->Playable());
    }
    PuzzleElement* At(int x, int y) const { return puzzle->GetElement(x, y); }
    PuzzleElement* Named(const std::string& name) const {
        for (auto* p : puzzle->Elements())
            if (p->name() == name) return p;
        return nullptr;
    }
    // A tap: the press lights and raises the piece, the release without a move clicks it.
    static void Tap(PuzzleElement* p) {
        p->DragController()->OnDown.Raise();
        p->DragController()->OnClick.Raise();
    }
    // A drag of `p` dropped at a local position of the picture.
    static void Drop(PuzzleElement* p, engine::Vector3 at) {
        p->DragController()->OnDown.Raise();
        p->DragController()->OnStart.Raise();
        p->transform()->SetLocalPosition(at);
        p->DragController()->OnFinish.Raise();
    }
    // The pieces that are not home.
    std::vector<PuzzleElement*> Away() const {
        std::vector<PuzzleElement*> out;
        for (auto* p : puzzle->Elements())
            if (!p->IsTargetPositoin()) out.push_back(p);
        return out;
    }

    std::shared_ptr<PictureStore> store_;
    engine::Ref<PuzzleGameActivator> activator_;
    std::shared_ptr<PuzzleGame> puzzle;
};

}  // namespace puzzletest
