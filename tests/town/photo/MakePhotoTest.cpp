// The photo maker over the demo location: one window however quickly the button is pressed twice, input
// locked from the press until the picture shows, the scene picture with the overlay laid over it, the picture
// shown one frame after the overlay is done, the picture's size over the retina scale, the close held back
// until the share was offered, one share, and the button back with both renderers gone once the window closes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/audio/AudioManager.h"
#include "content/audio/SoundObject.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/Platformer.h"
#include "core/startup/Settings.h"
#include "gui/windows/WindowsManager.h"
#include "ho/launch/LaunchTestSupport.h"
#include "ho/launch/UniversalController.h"
#include "ho_ui/HOCompleteWindowViewController.h"
#include "platform/base/Files.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/scenes/Time.h"
#include "platform/image/Png.h"
#include "platform/ui/widgets/Texture.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/widgets/UITexture.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "scene/InputHelper.h"
#include "scene/SceneLayer.h"
#include "scene/SceneLayersManager.h"
#include "town/avatar/ScreenshotMaker.h"
#include "town/photo/MakePhotoController.h"
#include "town/photo/MakePhotoView.h"
#include "town/photo/PhotoHooks.h"

namespace {

// Each test presses the host's button or opens the photo window directly, then steps frames and
// reads what the window, the input lock, the saved picture and the share hook show. The
// constructor builds everything a press needs: audio, a red scene under its own camera, and a
// frame carrying the controller. Shares go to a list instead of the platform, so tests can count
// them. The hook and the developer switch are shared by the whole process, so the fixture saves
// them first and puts them back at the end. Waits are counted in frames, sixty to the second.
class MakePhotoTest : public qmtest::LaunchWorld {
protected:
    // Both hooks are copied in the initialiser list, before the body replaces the share hook; a
    // copy taken later would save the recorder itself.
    MakePhotoTest() : savedShare_(PhotoHooks::shareImage), savedSwitch_(ScreenshotMaker::developerSwitch) {
        UseRealWindows();
        InputHelper::ResetForTests();
        Mount("Greenhouse", 0);
        SetScreen(640, 360);
        // The recorder holds a pointer to this fixture, so it must not stay installed once the
        // fixture is destroyed.
        PhotoHooks::shareImage = [this](const std::string& path, const std::string& title) {
            shares.emplace_back(path, title);
        };
        if (auto tpl = engine::Resources::LoadTemplate("CoreManagers/AudioManager"))
            if (auto* go = engine::Resources::Instantiate(*tpl))
                if (auto* audio = go->GetComponent<AudioManager>()) audio->Init();
        // The scene layer, its camera clearing to red: the scene picture is red wherever the overlay is not.
        auto* root = engine::GameObject::Create("Scene");
        // The root stays inactive until its camera is set up and its layer style assigned, so
        // nothing under it goes live with default settings.
        root->SetActive(false);
        auto* cam = engine::GameObject::Create("SceneCam", root->transform())->AddComponent<engine::Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(180);
        cam->SetBackgroundColor({1, 0, 0, 1});
        root->AddComponent<SceneLayer>()->style = SceneLayer::LayerType::Scene;
        root->SetActive(true);
        // The host's button: its frame, and the button sprite inside it.
        auto* frame = engine::GameObject::Create("PhotoFrame");
        auto* sprite = engine::GameObject::Create("Button", frame->transform())->AddComponent<engine::ui::UISprite>();
        controller = frame->AddComponent<MakePhotoController>();
        // The controller sits on the same frame it is given as makePhoto. Both references are set
        // before Init, whose two paths name the scene's picture maker and the overlay's.
        controller->makePhoto.Set(frame);
        controller->makePhotoButton.Set(sprite);
        controller->Init("Screenshot/ScreenshotMaker", "Screenshot/AdditionalInfoScreenshotMaker");
        Frames(1);
    }
    ~MakePhotoTest() override {
        PhotoHooks::shareImage = savedShare_;
        ScreenshotMaker::developerSwitch = savedSwitch_;
        InputHelper::ResetForTests();
        Platformer::ResetForTests();
    }
    // The device size is written before Platformer is reset, so whatever it works out next comes
    // from the new size.
    void SetScreen(int w, int h) {
        app().device().screenWidth = w;
        app().device().screenHeight = h;
        Platformer::ResetForTests();
    }
    // Windows are picked by type and not by state, so a photo window that is hidden but still
    // listed counts too.
    static std::vector<MakePhotoView*> PhotoWindows() {
        std::vector<MakePhotoView*> out;
        for (auto* w : InstancesManager::WindowsManager()->GetAllWindows())
            if (auto* v = dynamic_cast<MakePhotoView*>(w)) out.push_back(v);
        return out;
    }
    // A pool slot may be empty, dead or without a sound, so each check guards the dereference that
    // follows it.
    static int VoicesPlaying(const std::string& sound) {
        int n = 0;
        for (int i = 0; i < SoundObject::PoolSize(); ++i)
            if (auto* v = SoundObject::Slot(i); v && v->IsAlive() && v->GetSound() && v->GetSound()->name == sound) ++n;
        return n;
    }
    engine::ui::UITexture* Photo(MakePhotoView* view) { return view ? view->photo.Get(view) : nullptr; }
    // False for a null view as well as for a picture that is still inactive, which lets callers
    // poll without checking the window first.
    bool PhotoShown(MakePhotoView* view) {
        auto* p = Photo(view);
        return p && p->gameObject()->activeSelf();
    }
    // Presses the button and steps until the picture shows; the photo window.
    MakePhotoView* TakePhoto() {
        controller->OnMakePhotoClick();
        // The reference turns empty when the window is destroyed, so the loop below ends instead
        // of reading a dead view.
        engine::Ref<MakePhotoView> view = controller->photoWnd;
        // At most 240 frames, or 4 s. When time runs out the view is still returned, so a non-null
        // result does not prove that the picture showed.
        for (int i = 0; i < 240 && view && !PhotoShown(view.Get()); ++i) Frames(1);
        return view.Get();
    }
    static std::string ProductName() {
        auto* settings = InstancesManager::Container() ? InstancesManager::Settings() : nullptr;
        return settings ? settings->productName : std::string();
    }

    MakePhotoController* controller = nullptr;
    std::vector<std::pair<std::string, std::string>> shares;

private:
    decltype(PhotoHooks::shareImage) savedShare_;
    decltype(ScreenshotMaker::developerSwitch) savedSwitch_;
};

TEST_F(MakePhotoTest, TwoPressesMakeOnePhotoWithTheOverlayShownAFrameAfterItIsDone) {
    ASSERT_FALSE(ScreenshotMaker::IsEnabled()) << "no photos are offered; a host's press still takes one";
    controller->OnMakePhotoClick();
    // The second press comes before any frame has passed, so it must be turned away by state the
    // first press set at once.
    controller->OnMakePhotoClick();
    EXPECT_EQ(PhotoWindows().size(), 1u);
    EXPECT_EQ(VoicesPlaying("make_photo"), 1);
    EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::OFF);
    engine::Ref<MakePhotoView> view = controller->photoWnd;
    ASSERT_TRUE(view);

    int overlayFrame = -1, shownFrame = -1;
    engine::Connection heard{};
    // The overlay's maker may not exist yet when the button is pressed, so the loop looks for it
    // after each frame and subscribes once; the heard check prevents a second subscription.
    for (int i = 0; i < 240 && shownFrame < 0; ++i) {
        Frames(1);
        if (auto* info = controller->screenshotMakerAdditionalInfo.Get(); info && !heard)
            heard = info->OnMakeScreenshot.Add([&](ScreenshotMaker*) { overlayFrame = engine::Time::frameCount(); });
        if (PhotoShown(view.Get()))
            shownFrame = engine::Time::frameCount();
        else
            EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::OFF) << "locked until the picture shows";
    }
    // A value of -1 means the overlay's event was never heard. Checking it first makes the next
    // comparison one between real frame numbers.
    ASSERT_GE(overlayFrame, 0);
    EXPECT_EQ(shownFrame, overlayFrame + 1);
    EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::ON);
    EXPECT_EQ(PhotoWindows().size(), 1u);

    // The scene's red everywhere but under the overlay's banner at the bottom.
    const auto picture = engine::image::LoadPng(ScreenshotMaker::Path());
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 640);
    ASSERT_EQ(picture->height, 360);
    // Reads one RGBA pixel, four bytes each, row by row. The width 640 is written into the
    // formula, so the size checks must come first: (10, 10) starts at byte (10 * 640 + 10) * 4 =
    // 25640.
    auto at = [&](int x, int y) {
        const std::size_t i = (std::size_t(y) * 640 + std::size_t(x)) * 4;
        return std::vector<int>{picture->rgba[i], picture->rgba[i + 1], picture->rgba[i + 2], picture->rgba[i + 3]};
    };
    EXPECT_EQ(at(10, 10), (std::vector<int>{255, 0, 0, 255})) << "the scene";
    EXPECT_NE(at(320, 330), (std::vector<int>{255, 0, 0, 255})) << "the overlay's banner";
    // The texture keeps the picture's full pixel width, whatever size the widget is drawn at.
    const auto& t = Photo(view.Get())->mainTexture();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width, 640);
}

// A share press before the wait marks the picture sent: the wait's end then opens no second dialog.
TEST_F(MakePhotoTest, CloseWaitsForTheShareWhichOpensOnce) {
    // The first pass leaves sharing to the end of the wait, the second presses share beforehand.
    // Both must finish with exactly one share.
    for (bool pressEarly : {false, true}) {
        shares.clear();
        engine::Ref<MakePhotoView> view = TakePhoto();
        ASSERT_TRUE(view) << pressEarly;
        if (pressEarly) view->OnShareButtonClicked();
        // Taken right after the optional press, so the later check only demands that nothing is
        // added while the wait is running.
        const std::size_t early = shares.size();
        Frames(30);  // the picture's appearance (0.5 s)
        view->Close();
        Frames(100);  // 1.7 s of the 2 s wait
        // A second close in the middle of the wait must neither hide the window nor offer the
        // share ahead of time.
        view->Close();
        EXPECT_EQ(view->State(), ViewController::WindowState::Visible) << pressEarly;
        EXPECT_EQ(shares.size(), early) << pressEarly;
        // Together with the 100 frames above this makes 130 frames, about 2.17 s, just past the 2
        // s wait.
        Frames(30);
        EXPECT_TRUE(view->canClose);
        ASSERT_EQ(shares.size(), 1u) << pressEarly;
        EXPECT_EQ(shares[0], std::make_pair(ScreenshotMaker::Path(), ProductName()));

        // Closed: the button's frame is back with the button clear, fading in two frames later over 0.5 s.
        view->Close();
        for (int i = 0; i < 60 && view && view->State() != ViewController::WindowState::Hidden; ++i) Frames(1);
        auto* frame = controller->makePhoto.Get(controller);
        auto* button = controller->makePhotoButton.Get(controller);
        EXPECT_TRUE(frame->activeSelf());
        EXPECT_FLOAT_EQ(button->alpha(), 0.f);
        EXPECT_FALSE(controller->screenshotMaker) << pressEarly;
        EXPECT_FALSE(controller->screenshotMakerAdditionalInfo) << pressEarly;
        EXPECT_FALSE(controller->makingPhoto);
        Frames(2);
        // 15 frames are 0.25 s, half of the fade, so the alpha must lie strictly between 0 and 1.
        // The 30 frames after that bring it to 0.75 s, well past the end.
        Frames(15);
        EXPECT_GT(button->alpha(), 0.f);
        EXPECT_LT(button->alpha(), 1.f);
        Frames(30);
        EXPECT_FLOAT_EQ(button->alpha(), 1.f);
        EXPECT_FALSE(view) << "the window is gone";
    }
}

TEST_F(MakePhotoTest, ThePictureShowsAtItsSizeOverTheRetinaScaleAndABadFileLeavesNoTexture) {
    struct Case {
        const char* label;
        int screenW, screenH;
        bool goodFile;
        int shownW, shownH;  // 0: no texture
    };
    // The same 1024 by 768 picture is used throughout: at scale 2 it shows as 512 by 384, at scale
    // 1 at its full size.
    for (const Case& c : {Case{"retina 2", 2048, 1536, true, 512, 384}, Case{"retina 1", 1280, 720, true, 1024, 768},
                          Case{"damaged file", 1280, 720, false, 0, 0}}) {
        SetScreen(c.screenW, c.screenH);
        // Parentheses choose the vector's count-and-value constructor: 1024 * 768 * 4 = 3145728
        // bytes, each 200. Braces would make a list of two values.
        engine::image::Image image{1024, 768, std::vector<std::uint8_t>(1024 * 768 * 4, 200)};
        // The file has to be in place before the window is created, because the window takes its
        // picture from this path.
        if (c.goodFile)
            ASSERT_TRUE(engine::image::SavePng(image, ScreenshotMaker::Path()));
        else
            ASSERT_TRUE(engine::files::WriteAtomic(ScreenshotMaker::Path(), "not a picture"));
        auto ref = InstancesManager::WindowsManager()->CreateWindow(std::make_shared<MakePhotoStarter>());
        auto* view = ref ? dynamic_cast<MakePhotoView*>(ref->View()) : nullptr;
        ASSERT_TRUE(view) << c.label;
        EXPECT_EQ(view->imagePath, ScreenshotMaker::Path());
        auto* flash = view->flash.Get(view);
        ASSERT_TRUE(flash);
        // The flash is twice the screen in pixels and is not divided by the retina scale: 4096 by
        // 3072 in the first case.
        EXPECT_EQ(flash->width(), 2 * c.screenW) << c.label;
        EXPECT_EQ(flash->height(), 2 * c.screenH) << c.label;
        view->ShowPhoto();
        auto* photo = Photo(view);
        // The picture object is switched on even for the damaged file; only its texture is
        // missing.
        EXPECT_TRUE(photo->gameObject()->activeSelf()) << c.label;
        if (c.shownW) {
            EXPECT_EQ(photo->width(), c.shownW) << c.label;
            EXPECT_EQ(photo->height(), c.shownH) << c.label;
        } else {
            EXPECT_FALSE(photo->mainTexture()) << c.label;
            EXPECT_TRUE(log_.Contains("could not be read")) << c.label;
        }
        view->DestroyWindow(true);
    }
}

// The complete window's photo button: offered from level 3 while photos are on, with the scene's photo maker.
TEST_F(MakePhotoTest, TheCompleteWindowOffersThePhotoFromLevelThreeWhilePhotosAreOn) {
    struct Case {
        const char* label;
        int level;
        bool on;
        bool offered;
    };
    for (const Case& c :
         {Case{"level 2", 2, true, false}, Case{"photos off", 3, false, false}, Case{"level 3", 3, true, true}}) {
        // The switch copies the flag because it stays installed after this loop's case is gone; a
        // reference to the case would dangle.
        ScreenshotMaker::developerSwitch = [on = c.on] { return on; };
        auto player = PlayerController::Instance()->PlayerInfo();
        // Experience climbs in steps of 10 until the level is reached, and the cap stops an
        // endless loop. The profile carries over between cases and is never lowered, so the levels
        // must be listed in rising order: 2, 3, 3.
        for (int xp = player->Experience(); player->Level() < c.level && xp < 1000000; xp += 10)
            player->SetExperience(xp);
        ASSERT_EQ(player->Level(), c.level) << c.label;
        Mount("Greenhouse", 0);
        Play(10);
        launcher->CloseGameFromWin();
        engine::Ref<ViewController> window = launcher->CompleteWindow;
        for (int i = 0; window && i < 120 && window->State() != ViewController::WindowState::Visible; ++i) Frames(1);
        auto* complete = dynamic_cast<HOCompleteWindowViewController*>(window.Get());
        ASSERT_TRUE(complete) << c.label;
        Frames(3);
        auto* button = complete->photoButton.Get(complete);
        ASSERT_TRUE(button) << c.label;
        EXPECT_EQ(button->activeSelf(), c.offered) << c.label;
        // The controller component is expected only where the photo is offered, so an inactive
        // button must not carry one.
        auto* maker = button->GetComponent<MakePhotoController>();
        EXPECT_EQ(maker != nullptr, c.offered) << c.label;
        if (maker) {
            EXPECT_EQ(maker->pathToFirstScreenShotMaker, "Screenshot/ScreenshotMaker");
            EXPECT_EQ(maker->pathToSecondScreenShotMaker, "Screenshot/AdditionalInfoScreenshotMaker");
        }
        complete->DestroyWindow(true);
        Frames(1);
    }
}

}  // namespace
