/*
 * Runs the whole mahjong game in a test scene, from choosing a layout to touches on single tiles.
 * UseLayout sets up the location and must come before Build, which starts the game; then the tests
 * reach the board through mahjong, its tile views and the camera. The start layout and the layout
 * in play hold the same pictures after the deal, and views and tiles share one list order. When no
 * layout can be loaded, the game object exists but has no board, so the tests ask for Dealt() or
 * Playable() before they touch tiles.
 */
#include "minigames/mahjong/MahjongGame.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MahjongWorld.h"
#include "core/state/CurrentGameState.h"
#include "ho/modes/NightAddition.h"
#include "ho_ui/tools/HOFlashLightHint.h"
#include "minigames/MahjongSettingsModel.h"
#include "minigames/mahjong/MahjongDeal.h"
#include "minigames/mahjong/MahjongMainPanel.h"
#include "platform/atlas/AtlasClippedSprite.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/scenes/Application.h"
#include "platform/ui/panels/UIRoot.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "scene/CameraZoomer.h"
#include "scene/InputSink.h"
#include "support/TestSupport.h"

namespace {

using mahjongtest::MahjongWorld;

// TEST_F names the suite after its fixture class, so this empty class gives these tests a name of
// their own on the shared world.
class MahjongGameTest : public MahjongWorld {};

// A file that cannot be read gives an empty string, which then fails the comparison with the
// written layout.
std::string ReadFile(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    return text ? *text : std::string();
}

}  // namespace

TEST_F(MahjongGameTest, ShippedLayoutsReadInTheFormTheGameWrites) {
    struct Case {
        const char* name;
        std::size_t tiles;
        int layers;
    };
    for (const Case& c : {Case{"TeaCup", 36, 2}, Case{"Lantern", 72, 3}, Case{"Pagoda", 144, 4}}) {
        const auto layout = Layout::Load(c.name);
        ASSERT_TRUE(layout) << c.name;
        EXPECT_EQ(layout->tiles.size(), c.tiles) << c.name;
        EXPECT_EQ(layout->layersCount, c.layers) << c.name;
        // The files must match the output of Write to the byte, so a layout edited by hand with
        // other spacing or member order fails here.
        EXPECT_EQ(layout->Write(), ReadFile(std::string("Layouts/") + c.name)) << c.name;
        // The deal writes ids into its layout, so it gets a copy and the loaded one stays as read.
        Layout cooked(*layout);
        MahjongDeal deal(cooked);
        EXPECT_TRUE(deal.DealAtStart(nullptr)) << c.name;
    }
}

TEST_F(MahjongGameTest, TheLocationRecordNamesTheLayoutOrItsMasteryDrawsOne) {
    MahjongSettingsModel three;
    three.Levels = {{{"A"}}, {{"B"}}, {{"C1", "C2"}}};
    // Stars are the index of the row, held to the last one: 2 stars give row 2, and 5 stars give
    // row 2 as well because there are three rows. Within the row either layout may be drawn.
    for (int stars : {2, 5}) {
        const auto name = three.LayoutForStars(stars);
        EXPECT_TRUE(name == "C1" || name == "C2") << stars << " stars: " << name;
    }
    three.possibleLayouts = {"P"};
    three.Levels.clear();
    EXPECT_EQ(three.LayoutForStars(1), "P") << "empty Levels: one of possibleLayouts";

    UseLayout("Pyramid");
    auto* controller = MahjongController::Instance();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->Info()->LayoutName, "Pyramid");
    // Many points raise the mastery, which must have no effect as long as the location names a
    // layout itself.
    location_->HOData()->Points = 100000;
    UseLayout("Pyramid");
    EXPECT_EQ(MahjongController::Instance()->Info()->LayoutName, "Pyramid") << "whatever the mastery";

    UseLayout(MahjongSettingsModel::RandomLayoutName, true);
    controller = MahjongController::Instance();
    const auto settings = controller->Settings();
    ASSERT_TRUE(settings);
    // The draw is random, so the test works out the row from the location's points in the same
    // way, with the stars clamped to the rows there are, and asks only that the chosen name is in
    // it.
    const int stars = launcher->GetSkillLevel(location_->HOData()->Points).Stars;
    const auto& row =
        settings->Levels[static_cast<std::size_t>(std::clamp(stars, 0, static_cast<int>(settings->Levels.size()) - 1))];
    EXPECT_NE(std::find(row.Layouts.begin(), row.Layouts.end(), controller->Info()->LayoutName), row.Layouts.end())
        << controller->Info()->LayoutName;
    EXPECT_TRUE(controller->Info()->IsMahjongNightMode);
}

TEST_F(MahjongGameTest, StartDealsTheBoardThenRunsATimerOfTheLocationsTimePerTile) {
    UseLayout("Pagoda");
    // The capture starts before Build so that errors logged during the start are seen too.
    qmtest::LogCapture log;
    Build();
    ASSERT_TRUE(mahjong);
    ASSERT_TRUE(mahjong->Dealt());
    for (const auto& e : log.Entries()) EXPECT_NE(e.type, engine::LogType::Error) << e.message;
    EXPECT_TRUE(mahjong->Panel() && mahjong->Panel()->book) << "the book sits on the panel";
    EXPECT_TRUE(mahjong->Playable());
    const auto& start = *mahjong->StartLayout();
    ASSERT_EQ(start.tiles.size(), 144u);
    EXPECT_GE(mahjong->DealSeed(), 0);
    EXPECT_LT(mahjong->DealSeed(), 999999);
    // A higher value would mean that earlier seeds failed; the deal adds one for each attempt.
    EXPECT_EQ(mahjong->GetLayout()->randomSeed, mahjong->DealSeed() + 1) << "the first attempt succeeded";
    EXPECT_FLOAT_EQ(mahjong->TimeAmount(), 720.f) << "144 tiles x 5 s";
    ASSERT_TRUE(mahjong->GetTimer());
    EXPECT_FALSE(mahjong->GetTimer()->Paused());
    // Playing objects are counted in pairs: 144 tiles make 72.
    EXPECT_EQ(MahjongController::Instance()->HowMuchObjectsArePlaying(), 72);

    const auto views = Views();
    ASSERT_EQ(views.size(), 144u);
    // The view at index i shows the tile at index i, and the start layout has the same picture
    // there.
    for (std::size_t i = 0; i < views.size(); ++i) {
        const Tile& tile = *mahjong->GetLayout()->tiles[i];
        EXPECT_EQ(start.tiles[i]->id, tile.id);
        // The name still says (-1) although the tile has its picture by now, so it cannot be used
        // to read the id. The sprite name checked below does follow the id.
        EXPECT_EQ(views[i]->name(),
                  "Tile(" + std::to_string(i) + ")(-1) X:" + std::to_string(tile.x) + ", Y: " + std::to_string(tile.y));
        EXPECT_EQ(views[i]->transform()->parent()->name(), "Layer" + std::to_string(tile.layer));
        EXPECT_EQ(views[i]->FrontSprite.Get(views[i])->spriteName, TileVision::SpriteNameOf(tile.id));
    }
    EXPECT_EQ(mahjong->GameAdditions.size(), 0u) << "no night without the flag";
}

// The test scene under a Scene layer, as the mahjong scene stands, so that the night's flashlight can light it.
class MahjongNightTest : public MahjongWorld {
protected:
    // Puts a component list into the root object of the scene text. The replacement goes by length
    // alone, so kScene has to begin with exactly the characters in root; a change to its opening
    // would damage the JSON.
    std::string SceneText() const override {
        std::string text = mahjongtest::kScene;
        const std::string root = R"({"name": "MahjongTestRoot", )";
        text.replace(0, root.size(), root + R"("components": [{"type": "SceneLayer", "style": "Scene"}], )");
        return text;
    }
};

TEST_F(MahjongNightTest, TheNightFlagAddsOneNightAdditionWithTheFlashlight) {
    UseLayout("TeaCup", true);
    Build();
    ASSERT_TRUE(mahjong && mahjong->Dealt());
    ASSERT_EQ(mahjong->GameAdditions.size(), 1u);
    // The addition is held by its base type, so the casts here and for the hint below prove which
    // kind was made.
    const auto night = std::dynamic_pointer_cast<NightAddition>(mahjong->GameAdditions[0]);
    ASSERT_TRUE(night);
    // The hidden-object night's own flashlight; no hidden-object play runs here, so it leaves wrong taps alone.
    auto* light = dynamic_cast<HOFlashLightHint*>(night->hint.get());
    ASSERT_TRUE(light && light == HOFlashLightHint::Instance());
    EXPECT_TRUE(light->Running());
    EXPECT_TRUE(light->SceneDetector()) << "its lit hole";
    // A few frames let the light do some work before it is taken down; afterwards the shared
    // Instance must not keep pointing at it.
    Frames(3);
    night->DestroyAddition();
    EXPECT_EQ(HOFlashLightHint::Instance(), nullptr);
}

TEST_F(MahjongGameTest, AMissingOrUnsafeLayoutGoesBackToTheMapWithTheEnergyRefunded) {
    for (const char* name : {"NoSuchLayout", "../CGS/StaticWorldData"}) {
        UseLayout(name);
        const auto profile = PlayerController::Instance()->PlayerInfo();
        // Starting from zero, the energy afterwards is the refund alone and can be compared with
        // the location's cost.
        profile->SetEnergy(0);
        qmtest::LogCapture log;
        Build();
        ASSERT_TRUE(mahjong);
        EXPECT_FALSE(mahjong->Playable()) << name;
        EXPECT_FALSE(mahjong->BoardBuilt());
        EXPECT_TRUE(log.Contains(name)) << name;
        EXPECT_EQ(profile->Energy(), UniversalController::GetLocationEnergyCost(location_)) << name;
        // Each round needs a clean world: the scene objects go first, then the game is disposed,
        // and both references to it are dropped before the next Build.
        engine::GameObject::DestroyImmediate(root_.Get());
        mahjong->Dispose();
        mahjong.reset();
        launcher->Game.reset();
    }
}

TEST_F(MahjongGameTest, TheCameraFitsTheBoardBesideThePanel) {
    UseLayout("Lantern");
    Build();
    ASSERT_TRUE(mahjong && mahjong->Dealt());
    auto* zoomer = CameraZoomer::Instance();
    ASSERT_TRUE(zoomer);
    const auto& tiles = mahjong->GetLayout()->tiles;
    // The limits start the wrong way round, at plus and minus 1048576, so that the first tile
    // replaces all four.
    int minX = 1 << 20, maxX = -minX, minY = minX, maxY = -minX, top = 0;
    for (const auto& t : tiles) {
        minX = std::min(minX, t->x), maxX = std::max(maxX, t->x);
        minY = std::min(minY, t->y), maxY = std::max(maxY, t->y);
    }
    // Only the topmost row counts here, since a high stack further down does not raise the upper
    // edge of the board.
    for (const auto& t : tiles)
        if (t->y == maxY) top = std::max(top, t->layer);
    auto* panel = mahjong->MainPanelViewController.Get();
    ASSERT_TRUE(panel);
    auto* area = panel->screenArea.Get(panel);
    ASSERT_TRUE(area);
    // The panel's anchors are in its root's units, which are not the board's content units: a root 1024 high
    // on the test's screen, and the camera fitted again under it.
    auto* rootObject = engine::GameObject::Create("TestUIRoot");
    auto* root = rootObject->AddComponent<engine::ui::UIRoot>();
    root->scalingStyle = engine::ui::UIRoot::Scaling::Constrained;
    root->manualWidth = 768;
    root->manualHeight = 1024;
    // The panel is moved under the temporary root with its local values kept, and moved back
    // before that root is destroyed; otherwise it would be destroyed along with it.
    auto* oldParent = panel->transform()->parent();
    panel->transform()->SetParent(rootObject->transform(), false);
    const float uiH = static_cast<float>(root->activeHeight());
    const float perPixel = root->pixelSizeAdjustment();
    ASSERT_NE(uiH, 768);
    // The expected height is a shift from where the board stood before the camera is fitted again,
    // so it has to be read first.
    const float y0 = activator_->transform()->localPosition().y;
    mahjong->ReplaceCamera();
    panel->transform()->SetParent(oldParent, false);
    engine::GameObject::DestroyImmediate(rootObject);
    const float R = area->rightAnchor.absolute, T = area->topAnchor.absolute;
    const auto& device = engine::Application::Current()->device();
    const float sw = static_cast<float>(device.screenWidth), sh = static_cast<float>(device.screenHeight);
    // The share of the screen width left for the board, cut down to whole pixels. With a 1000 x
    // 1000 screen, a UI height of 1024 and R = -300, 1 - 300 / 1024 gives 707.03 pixels, so f is
    // 0.707.
    const float f = std::floor((1 + R / (uiH * sw / sh)) * sw) / sw;
    // The board's viewport ends where the panel's column begins, to the pixel: no band between them.
    EXPECT_NEAR(f * sw, sw + R / perPixel, 1.f);
    // Positions count half tiles, hence the factor 0.5, and 6 and 4 units are added as a margin. A
    // board spanning 10 units in x with f = 0.75 gives 16 * 61 * 0.5 * 0.75 = 366.
    const float w = static_cast<float>(maxX - minX + 6) * 61 * 0.5f * f;
    const float h = static_cast<float>(maxY - minY + 4) * 75 * 0.5f;
    for (const auto& s : zoomer->contentAreasOrientations) {
        EXPECT_FLOAT_EQ(s.ContentArea.x, w);
        EXPECT_FLOAT_EQ(s.ContentArea.y, h);
    }
    const auto rect = zoomer->gameObject()->GetComponent<engine::Camera>()->rect();
    EXPECT_FLOAT_EQ(rect.x, 0);
    EXPECT_FLOAT_EQ(rect.y, 0);
    EXPECT_FLOAT_EQ(rect.width, f);
    EXPECT_FLOAT_EQ(rect.height, 1);
    EXPECT_LT(f, 1) << "the panel takes the right side";
    // The board shifts by half of the part of its height that T takes up, and goes down 7.5 for
    // each layer of the top row. With h = 900, T = -102.4, a UI height of 1024 and top = 2 that is
    // -45 - 15 = -60.
    EXPECT_FLOAT_EQ(activator_->transform()->localPosition().y, y0 + h * (T / uiH) * 0.5f - top * 7.5f);
}

TEST(TileVisionTest, PlacesByHalfTilesOrderAndLayerWithTheSnap) {
    Tile tile(4, 2, 2);
    tile.orderInLayer = 3;
    const auto p = TileVision::LocalPositionOf(tile);
    EXPECT_FLOAT_EQ(p.x, 100);
    EXPECT_FLOAT_EQ(p.y, 97);
    // The value fits -2 for the layer plus 0.003 for order 3, so the order within the list shifts
    // depth far less than a layer does.
    EXPECT_NEAR(p.z, -1.997, 1e-5);
    // Numbers are padded to two digits. No picture (-1) and picture 0 share the name 00, so the
    // sprite name alone cannot tell them apart.
    for (const auto& [id, name] :
         std::vector<std::pair<int, std::string>>{{-1, "00"}, {0, "00"}, {7, "07"}, {41, "41"}, {42, "42"}})
        EXPECT_EQ(TileVision::SpriteNameOf(id), name) << id;
}

TEST_F(MahjongGameTest, AViewShowsItsPictureAndAWrongClickEndsOnceWhenTheFingerLeaves) {
    UseLayout("TeaCup");
    Build();
    ASSERT_TRUE(mahjong && mahjong->Dealt());
    auto views = Views();
    ASSERT_GE(views.size(), 2u);
    TileVision* view = views[0];
    Tile* tile = view->GetTile();
    // SetID reaches the view at once, with no frame in between. ApplySprite then tells by its
    // result whether the tile has a real picture, which the name 00 does not.
    tile->SetID(7);
    EXPECT_EQ(view->FrontSprite.Get(view)->spriteName, "07");
    EXPECT_TRUE(view->ApplySprite());
    tile->SetID(-1);
    EXPECT_EQ(view->FrontSprite.Get(view)->spriteName, "00");
    EXPECT_FALSE(view->ApplySprite());

    int stops = 0;
    view->OnStopWrongClick.Add([&] { ++stops; });
    view->WrongClick();
    ASSERT_TRUE(view->CurrentSelection());
    auto* sink = view->gameObject()->GetComponent<InputSink>();
    // One gesture can raise both events. The first ends the wrong click and removes the selection;
    // the second must find nothing left to end.
    sink->OnExit.Raise(view->gameObject());       // the finger slides off
    sink->OnUpOutside.Raise(view->gameObject());  // and is lifted elsewhere
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(view->CurrentSelection());

    view->Select();
    ASSERT_TRUE(view->CurrentSelection());
    // The selection hangs under the body sprite, so it moves along with the tile.
    EXPECT_EQ(view->CurrentSelection()->transform()->parent(), view->BodySprite.Get(view)->transform());
    view->Deselect();
    EXPECT_FALSE(view->CurrentSelection());
}

TEST_F(MahjongGameTest, StoppingAPairHintGivesBothTilesTheirAlphaBack) {
    UseLayout("TeaCup");
    Build();
    ASSERT_TRUE(mahjong && mahjong->Dealt());
    auto views = Views();
    TileVision* a = views[0];
    TileVision* b = views[1];
    // Called on one view with the other as partner, so a single call has to blink both, and
    // stopping it has to restore both.
    a->StartMultipleHintAnimation(b);
    Seconds(0.3f);
    auto alpha = [](TileVision* v) { return v->FrontSprite.Get(v)->color().a; };
    EXPECT_LT(alpha(a), 1.f);
    EXPECT_LT(alpha(b), 1.f);
    mahjong->OnAction.Raise();  // every action stops the blinking first
    EXPECT_FALSE(TileVision::isMultipleAnimation);
    EXPECT_FLOAT_EQ(alpha(a), 1.f);
    EXPECT_FLOAT_EQ(alpha(b), 1.f);
    // Right after the stop the alpha could be correct while a tween still runs; waiting once more
    // shows that nothing lowers it again.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(alpha(b), 1.f) << "its tweens were cancelled with the first view's";
}

TEST_F(MahjongGameTest, TouchesReachTheGameAsASelectOfAFreeTileOrAWrongTapOfABlockedOne) {
    UseLayout("TeaCup");
    Build();
    ASSERT_TRUE(mahjong && mahjong->Dealt());
    TileVision* free = nullptr;
    TileVision* blocked = nullptr;
    // Takes the first free and the first blocked tile, whichever they are, because the test
    // depends only on that state.
    for (auto* v : Views()) {
        if (v->GetTile()->IsClickable() && !free) free = v;
        if (!v->GetTile()->IsClickable() && !blocked) blocked = v;
    }
    ASSERT_TRUE(free && blocked);
    int actions = 0;
    mahjong->OnAction.Add([&] { ++actions; });
    struct Case {
        TileVision* view;
        bool release;  // else the press
        int actions;
    };
    // A free tile answers to the release and a blocked one to the press. The opposite event of
    // each must do nothing, or one tap would count as two actions.
    for (const Case& c : {Case{free, true, 1}, Case{free, false, 0}, Case{blocked, false, 1}, Case{blocked, true, 0}}) {
        actions = 0;
        auto* sink = c.view->gameObject()->GetComponent<InputSink>();
        (c.release ? sink->OnUp : sink->OnDown).Raise(c.view->gameObject());
        EXPECT_EQ(actions, c.actions) << (c.view == free ? "free" : "blocked") << (c.release ? " release" : " press");
    }
}
