// The developer window of slot reels over its shipped template: the spin button turns the three reels, one
// after another, each to the symbol drawn for it.
#include <gtest/gtest.h>

#include "gui/windows/WindowsTestSupport.h"
#include "minigames/scratchcard/SlotReelsWindow.h"
#include "minigames/scratchcard/SlotRouletteItem.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/widgets/UISprite.h"

namespace {
class SlotReelsWindowTest : public guitest::WindowsFixture {
protected:
    SlotReelsWindowTest() {
        auto text = engine::files::ReadAll(shipped_ + "/GUI/Cheats/SlotReels.json");
        EXPECT_TRUE(text);
        WriteFile("GUI/Cheats/SlotReels.json", text.value_or("{}"));
        UseTestResources();
        wm = Manager(false);
    }
    WindowsManager* wm = nullptr;
};
}  // namespace

TEST_F(SlotReelsWindowTest, TheSpinButtonTurnsTheThreeReelsToTheirDrawnSymbols) {
    auto ref = wm->CreateWindow(std::make_shared<SlotReelsWindowStarter>());
    auto* w = ref ? dynamic_cast<SlotReelsWindow*>(ref->View()) : nullptr;
    ASSERT_NE(w, nullptr);
    w->Show();
    Frames(30);
    ASSERT_EQ(w->reels.size(), 3u);
    auto* button = w->spinButton.Get(w);
    ASSERT_NE(button, nullptr);
    engine::ui::UIEventListener::Get(button)->onClick.Raise(button);
    ASSERT_EQ(w->Drawn().size(), 3u);
    for (auto& r : w->reels) EXPECT_TRUE(r.Get(w)->IsPlaying);
    Frames(150, 1 / 60.f);  // 2.5 s: the last reel stops at 2.25 s
    for (std::size_t i = 0; i < 3; ++i) {
        auto* reel = w->reels[i].Get(w);
        EXPECT_FALSE(reel->IsPlaying) << i;
        ASSERT_TRUE(reel->Last());
        EXPECT_EQ(reel->Last()->spriteName(), w->Drawn()[i]) << "reel " << i << " shows its symbol";
    }
}
