// Developer diagnostics: timing lines, memory reports, the Tab toggle of cheat panels, the inert label and
// panel, and the screen capturer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/diagnostics/CheatController.h"
#include "core/diagnostics/FPSGUI.h"
#include "core/diagnostics/MapCheats.h"
#include "core/diagnostics/Profiling.h"
#include "core/diagnostics/ScreenCapturer.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LogThread.h"
#include "platform/atlas/AtlasSpriteCollectionData.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Input.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/widgets/UITexture.h"
#include "support/TestSupport.h"

namespace {

// Stands for the hidden-object cheat panel of the location play.
class TestHOCheats : public engine::Behaviour {};
// Registers the stub under the name that AddComponent("HOCheats") uses further down.
QM_COMPONENT(TestHOCheats, "HOCheats");

class DiagnosticsTest : public qmtest::AppTest {
protected:
    // The service container and the log thread are static state that outlives a test, so they are
    // reset on both sides of it.
    DiagnosticsTest() {
        InstancesManager::ResetForTests();
        LogThread::ResetForTests();
        savedCollections_ = Profiling::Collections();
    }
    ~DiagnosticsTest() override {
        Profiling::Collections() = savedCollections_;
        engine::ScreenCapture::Clear();
        InstancesManager::ResetForTests();
        LogThread::ResetForTests();
    }
    // Builds a loaded collection from JSON: one 8x8 page, one material on it and one 4x4 sprite.
    // The texture is named after Init, by which time textures must hold an entry, or at(0) throws.
    // The reports print that name, such as Town_tex for Town.
    static std::shared_ptr<engine::AtlasSpriteCollectionData> Atlas(const std::string& name) {
        const nlohmann::json d = {{"type", "AtlasSpriteCollectionData"},
                                  {"spriteCollectionName", name},
                                  {"pages", {{{"format", "RGBA32"}, {"width", 8}, {"height", 8}}}},
                                  {"materials", {{{"name", name + "_mat"}, {"page", 0}}}},
                                  {"sprites", {{{"name", "s"}, {"width", 4}, {"height", 4}}}}};
        std::string error;
        auto c = engine::AtlasSpriteCollectionData::FromDescription(d, error);
        EXPECT_TRUE(c) << error;
        c->Init();
        c->textures.at(0)->name = name + "_tex";
        return c;
    }
    // Gives an empty string while nothing is logged, since back() on an empty list is undefined.
    std::string LastMessage() const { return log_.Messages().empty() ? "" : log_.Messages().back(); }
    decltype(Profiling::Collections()) savedCollections_ = Profiling::Collections();
};

TEST_F(DiagnosticsTest, TextureReportNamesUnloadedAndKeptTexturesThenForgets) {
    // Static storage lets the captureless lambda below reach the list, and keeps the list alive
    // after the test body returns.
    static std::vector<std::shared_ptr<engine::AtlasSpriteCollectionData>> atlases;
    atlases = {Atlas("Town"), Atlas("Shop")};
    Profiling::Collections() = [] { return atlases; };
    ASSERT_TRUE(atlases[0]->textures[0]->isLoaded());

    // Takes the list that the next difference report compares with; both atlases are loaded, hence
    // 2.
    Profiling::LogTextures();
    EXPECT_EQ(LastMessage(), "Textures: 2");
    // Frees Town's texture alone, so the report puts Town_tex under Unloaded and Shop_tex, with
    // its collection's name, under Not Unloaded. The count is of what is still loaded.
    atlases[0]->FullUnload();
    Profiling::LogTexturesDifference();
    EXPECT_EQ(LastMessage(),
              "***Textures***\nUnloaded:\nTown_tex\n\nNot Unloaded:\nShop_tex from Shop\n\nTextures Count: "
              "1\n***Textures***");
    // The first report used up the list, so both sections are empty while the count still reads 1.
    Profiling::LogTexturesDifference();
    EXPECT_EQ(LastMessage(), "***Textures***\nUnloaded:\n\nNot Unloaded:\n\nTextures Count: 1\n***Textures***")
        << "each report needs a list before it";

    Profiling::LogGOs();
    auto* obj = engine::GameObject::Create("Doomed");
    // Inactive objects are listed too: the last report of this test names Doomed although it is
    // switched off here.
    obj->SetActive(false);
    Profiling::LogGOsDifference();
    EXPECT_EQ(LastMessage().find("Doomed"), std::string::npos) << "made after the list";
    Profiling::LogGOs();
    engine::GameObject::DestroyImmediate(obj);
    Profiling::LogGOsDifference();
    EXPECT_NE(LastMessage().find("Unloaded:\nDoomed\n"), std::string::npos) << LastMessage();
}

TEST_F(DiagnosticsTest, EndProfileLogsTheElapsedSeconds) {
    Profiling p;
    p.EndProfile("CGS Save");
    // rfind with position 0 can match only at the start, so this is a prefix test; the time that
    // follows varies from run to run.
    EXPECT_EQ(LastMessage().rfind("CGS Save Time: ", 0), 0u) << LastMessage();
    EXPECT_GE(p.t, 0);
    EXPECT_LT(p.t, 5);
}

TEST_F(DiagnosticsTest, TabHidesCheatPanelsAndTheLabelAndShowsThemAgain) {
    auto* panel = engine::GameObject::Create("HOCheatsPanel");
    panel->AddComponent("HOCheats");
    auto* label = engine::GameObject::Create("FPS");
    label->AddComponent<FPSGUI>();  // destroys its object at the end of the frame
    auto* cheats = CheatController::Instance();
    // The direct calls come before the first frame, because that frame destroys the label.
    cheats->OnTabPress();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(label->activeSelf());
    cheats->OnTabPress();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(label->activeSelf());

    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("FPS"), nullptr) << "the label destroys itself at once";
    InstancesManager::Container();  // the core object raises the frame event
    cheats->Init();
    // An injected key takes effect when the next frame runs, so a frame follows the injection
    // before the panel is checked.
    engine::Input::InjectKeyDown(engine::KeyCode::Tab);
    Frames(1);
    EXPECT_FALSE(panel->activeSelf());
    engine::Input::InjectKeyDown(engine::KeyCode::Tab);
    Frames(1);
    EXPECT_TRUE(panel->activeSelf());
    // Disposal must end the reaction to the key; the panel is visible beforehand, so its staying
    // visible shows that the key was ignored.
    LogicControllersList::DisposeAll();
    engine::Input::InjectKeyDown(engine::KeyCode::Tab);
    Frames(1);
    EXPECT_TRUE(panel->activeSelf()) << "a disposed controller no longer listens";
}

TEST_F(DiagnosticsTest, MapCheatsDestroysItselfAtStart) {
    engine::GameObject::Create("MapCheats")->AddComponent<MapCheats>();
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("MapCheats"), nullptr);
}

TEST_F(DiagnosticsTest, TwoCapturesBeforeARenderMakeOne) {
    auto* go = engine::GameObject::Create("Capture");
    auto* capturer = go->AddComponent<ScreenCapturer>();
    // The captured picture goes into this widget's mainTexture, and CleanUp takes it out again.
    capturer->screenShot = engine::GameObject::Create("Backdrop")->AddComponent<engine::ui::UITexture>();
    capturer->CleanUp();  // nothing captured yet
    capturer->Capture();
    capturer->Capture();
    Frames(2);
    engine::render::FrameRenderer renderer;
    // The waiting capture makes the renderer draw although false is passed. That one render serves
    // both requests, which leaves nothing for the second call.
    EXPECT_TRUE(renderer.RenderIfWanted(false));
    EXPECT_FALSE(renderer.RenderIfWanted(false)) << "nothing waits any more";
    EXPECT_EQ(capturer->Captures(), 1);
    ASSERT_NE(capturer->screenShot->mainTexture(), nullptr);
    EXPECT_EQ(capturer->screenShot->mainTexture()->width, app().device().screenWidth);
    capturer->CleanUp();
    EXPECT_EQ(capturer->screenShot->mainTexture(), nullptr);
}

}  // namespace
