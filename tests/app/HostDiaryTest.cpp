// The diary in the running game: at level 3 the town shows the daily-tasks button. The scripted player opens
// the diary from it, goes on to the story and the contents, opens the chapter, turns forward and back, and
// presses "Onward" on the task in progress, which opens its quest window.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "HostRunSupport.h"
#include "platform/base/Files.h"
#include "support/TestSupport.h"

using namespace hosttest;

namespace {

nlohmann::json SavedDatum(const std::string& save, const std::string& name) {
    const auto bytes = engine::files::ReadAll(save);
    if (!bytes) return nullptr;
    const auto doc = nlohmann::json::from_bson(*bytes, true, false);
    std::function<nlohmann::json(const nlohmann::json&)> find = [&](const nlohmann::json& j) -> nlohmann::json {
        if (!j.is_structured()) return nullptr;
        if (j.is_object() && j.contains(name)) return j[name];
        for (const auto& child : j)
            if (auto hit = find(child); !hit.is_null()) return hit;
        return nullptr;
    };
    return find(doc);
}

}  // namespace

TEST(HostRunDiary, TheScriptedPlayerOpensTheDiaryFromTheDailyTasksButtonAndGoesOnward) {
    qmtest::TempDir data;
    std::string why;
    ASSERT_TRUE(MakeProgressFixture(data.path(), 2, why, 4)) << why;  // level 3
    const std::string shot = data / "diary.png";
    // Frame 690 falls after the turn back, before "Onward": the chapter page.
    const HostRun run =
        RunHost({"--data-dir", data.path(), "--fast", "--autoplay", "--town-only", "--seconds", "13", "--script",
                 qmtest::FixturePath("scripts/diary.json"), "--screenshot", shot, "--at-frame", "690"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    std::size_t at = 0;
    for (const char* step : {"Diary: opened on the daily tasks", "Diary: chapter page at 0", "Diary: table of contents",
                             "Diary: chapter page at 0", "Diary: turning forward to chapter 1",
                             "Diary: chapter 1 shown", "Diary: turning back to chapter 0", "Diary: chapter 0 shown",
                             "Diary: onward to GreenhouseTea", "Window created: Quests_QuestWindow"}) {
        const auto found = log.find(step, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step << "\n" << log;
        at = found + 1;
    }
    EXPECT_TRUE(std::filesystem::exists(shot));
    const auto pictures = SavedDatum(data / "Saves/game.sav", "BackgroundsForQuestModels");
    EXPECT_EQ(pictures.is_object() ? pictures.value("GreenhouseStory", "") : "", "Greenhouse") << pictures.dump();
}
