// A developer build offers photos with "screenshots": true in the data folder's settings, or when the developer
// window switches them on or off, which wins over the file for the rest of the run.
#include <gtest/gtest.h>

#include "ho/cheats/CheatHooks.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "support/TestSupport.h"
#include "town/avatar/ScreenshotMaker.h"

namespace {

class ScreenshotSwitchTest : public qmtest::AppTest {
protected:
    ~ScreenshotSwitchTest() override { CheatHooks::setScreenshotsEnabled(false); }
};

TEST_F(ScreenshotSwitchTest, TheSettingsFileAndTheDeveloperWindowSwitchPhotos) {
    const std::string settings = engine::Paths::PersistentDataPath() + "/settings.json";
    struct Case {
        const char* label;
        const char* file;  // nullptr: no file
        bool on;
    };
    for (const Case& c : {Case{"no file", nullptr, false}, Case{"on", R"({"screenshots": true})", true},
                          Case{"off", R"({"screenshots": false})", false},
                          Case{"not a flag", R"({"screenshots": "yes"})", false}, Case{"damaged", "{", false}}) {
        if (c.file)
            ASSERT_TRUE(engine::files::WriteAtomic(settings, c.file));
        else
            engine::files::Remove(settings);
        EXPECT_EQ(ScreenshotMaker::IsEnabled(), c.on) << c.label;
        EXPECT_EQ(CheatHooks::screenshotsEnabled(), c.on) << c.label;
    }
    CheatHooks::setScreenshotsEnabled(true);
    EXPECT_TRUE(ScreenshotMaker::IsEnabled()) << "the window wins over the damaged file";
    ASSERT_TRUE(engine::files::WriteAtomic(settings, R"({"screenshots": true})"));
    CheatHooks::setScreenshotsEnabled(false);
    EXPECT_FALSE(ScreenshotMaker::IsEnabled()) << "and over a file that says on";
}

}  // namespace
