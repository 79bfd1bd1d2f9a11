#pragma once
// Mahjong on the shipped demo world without its scene: the tea pavilion mounted, an activator built from a
// small template with the shipped tile template and four layer parents, a camera with a zoomer and the
// scene's pool. Build wakes and starts it: the board is dealt in the first frame.
#include <memory>
#include <string>

#include "ho/HOData.h"
#include "ho_ui/hud/HUDSupport.h"
#include "minigames/frame/MiniGameControllerFactory.h"
#include "minigames/mahjong/MahjongController.h"
#include "minigames/mahjong/MahjongGame.h"
#include "minigames/mahjong/MahjongGameActivator.h"
#include "minigames/mahjong/TileVision.h"
#include "platform/engine/resources/Resources.h"

namespace mahjongtest {

inline const char* kScene = R"({"name": "MahjongTestRoot", "children": [
  {"name": "Camera", "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 384},
    {"type": "OrthoCameraZoomer", "ID": "MahjongTest", "contentAreasOrientations": [
      {"Mobile": true, "Orientation": 1, "Profile": "Fit", "ContentArea": {"x": 1024, "y": 768}},
      {"Mobile": true, "Orientation": 2, "Profile": "Fit", "ContentArea": {"x": 1024, "y": 768}}]}]},
  {"name": "Pool", "components": [{"type": "PoolManagerEx"}, {"type": "PoolContainer"}]},
  {"name": "Activator", "position": [0, 10, 0], "components": [
    {"type": "MahjongGameActivator", "mahjongTileTemplate": "MiniGames/Mahjong/Tile", "book": "MiniGames/Mahjong/Book",
     "layerTransforms": ["Layer0", "Layer1", "Layer2", "Layer3"]}],
   "children": [{"name": "Layer0"}, {"name": "Layer1"}, {"name": "Layer2"}, {"name": "Layer3"}]}]})";

class MahjongWorld : public qmtest::HUDWorld {
protected:
    MahjongWorld() { location_ = Mount("TeaPavilion", 0); }
    ~MahjongWorld() override {
        if (auto* r = root_.Get()) engine::GameObject::DestroyImmediate(r);
        if (mahjong) mahjong->Dispose();
        launcher->Game.reset();
        MiniGameControllerFactory::DisposeCurrent();
    }
    // Mounts the pavilion again with its record naming `layout`, so the controller's record names it too.
    void UseLayout(const std::string& layout, bool night = false) {
        location_->HOData()->Layout = layout;
        location_->HOData()->IsMahjongNightMode = night;
        location_ = Mount("TeaPavilion", 0);
    }
    // The scene's text; a test may add objects of its own.
    virtual std::string SceneText() const { return kScene; }
    // Runs once the scene's objects exist, before their first frame starts them.
    virtual void BeforeFirstFrame() {}
    void Build() {
        const std::string text = SceneText();
        auto tpl = engine::Resources::ParseTemplate(text, "mahjong scene");
        ASSERT_TRUE(tpl);
        auto* root = engine::Resources::Instantiate(*tpl);
        ASSERT_TRUE(root);
        root_ = root;
        activator_ = root->GetComponentInChildren<MahjongGameActivator>();
        ASSERT_TRUE(activator_);
        BeforeFirstFrame();
        Step(1);
        mahjong = std::dynamic_pointer_cast<MahjongGame>(launcher->Game);
    }
    std::vector<TileVision*> Views() const {
        std::vector<TileVision*> out;
        for (const auto& t : mahjong->GetLayout()->tiles)
            if (auto* v = t->Vision()) out.push_back(v);
        return out;
    }

    engine::Ref<engine::GameObject> root_;
    engine::Ref<MahjongGameActivator> activator_;
    std::shared_ptr<MahjongGame> mahjong;
};

}  // namespace mahjongtest
