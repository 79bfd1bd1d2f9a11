// Saves that run beside the main thread's use of the models. Meant for ThreadSanitizer as well.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/state/DataNodeTestModels.h"
#include "core/state/QuillmereCGS.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "support/TestSupport.h"

namespace {

// The world built below has this many counters, C0 to C119, and the lists of counts use the same
// index.
constexpr int kModels = 120;

// Writes a small static world into the test's data folder and starts a game on it. All counts ship
// as 0 and the tests set them to 1 or more, so a 0 read back means that a change was lost.
class GameStateThreads : public qmtest::AppTest {
protected:
    // The old resources path is read in the initializer, before the body replaces it. The world
    // file has to be on disk and the path set before Init(), which reads the tree from there.
    GameStateThreads() : previousResources_(engine::Paths::ResourcesPath()) {
        nlohmann::ordered_json counters = nlohmann::ordered_json::object();
        for (int i = 0; i < kModels; ++i) {
            const std::string name = "C" + std::to_string(i);
            counters[name] = {{"$type", "TestCounterModel, QuillmereTests"}, {"name", name}, {"count", 0}};
        }
        nlohmann::ordered_json root = {{"name", "StaticRoot"},
                                       {"nestedData", {{"Counters", {{"name", "Counters"}, {"nestedData", counters}}}}}};
        engine::files::WriteAtomic(data_ / "res/CGS/StaticWorldData.json", root.dump());
        engine::Paths::SetResourcesPath(data_ / "res");
        game_ = std::make_shared<QuillmereCGS>();
        game_->Init(false);
    }
    ~GameStateThreads() override {
        // Pending writes must end before the game state is dropped and the resources path is put
        // back.
        CurrentGameState::WaitForAsyncSaves();
        CurrentGameState::Dispose();
        engine::Paths::SetResourcesPath(previousResources_);
    }
    static std::string PathOf(int i) { return "Counters.C" + std::to_string(i); }
    std::string SavePath() const { return data_ / "Saves/game.sav"; }
    // The saved counts, read back through a fresh game state.
    std::vector<int> SavedCounts() {
        auto back = std::make_shared<QuillmereCGS>();
        EXPECT_TRUE(back->LoadFromFile(SavePath(), false));
        std::vector<int> counts;
        for (int i = 0; i < kModels; ++i) counts.push_back(back->GetModel<TestCounterModel>(PathOf(i))->count);
        return counts;
    }

    std::shared_ptr<QuillmereCGS> game_;

private:
    std::string previousResources_;
};

}  // namespace

TEST_F(GameStateThreads, MergesOnAnotherThreadWhileTheMainThreadFetchesAndChanges) {
    std::atomic<bool> stop{false};
    std::atomic<int> merges{0};
    std::thread saver([&] {
        // If the main thread finishes first, the loop still runs on until three merges are made,
        // so the test cannot pass without a merge.
        while (!stop.load() || merges.load() < 3) {
            game_->Save();
            EXPECT_TRUE(game_->SerializeToFile(SavePath()));
            ++merges;
        }
    });

    std::vector<int> expected(kModels, 0);
    std::vector<std::shared_ptr<TestCounterModel>> models;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < kModels; ++i) {
            auto m = game_->GetModel<TestCounterModel>(PathOf(i));
            ASSERT_TRUE(m);
            if (round == 0) models.push_back(m);
            // A merge on the other thread must not swap the clone that callers already hold.
            EXPECT_EQ(m, models[i]);
            // A merge may run on the other thread: changes are made under the save lock.
            std::lock_guard lock(game_->SaveLock());
            // Each round and model gets its own non-zero value: round 2 and i = 5 give 2006.
            m->count = round * 1000 + i + 1;
            expected[i] = m->count;
        }
    }
    // The saver has to be gone before the last save, or its own write could still touch the file
    // that SavedCounts() reads.
    stop = true;
    saver.join();
    ASSERT_TRUE(game_->SaveToFile(SavePath()));
    EXPECT_EQ(SavedCounts(), expected);
}

TEST_F(GameStateThreads, AsynchronousSavesNeverLoseAChange) {
    std::vector<int> expected(kModels, 0);
    std::vector<int> atLastSave;
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < kModels; ++i) {
            auto m = game_->GetModel<TestCounterModel>(PathOf(i));
            ASSERT_TRUE(m);
            m->count = round * 1000 + i + 1;  // while earlier saves are still being written
            expected[i] = m->count;
            // With 120 models this holds for i = 0, 17 and so on up to 119, so eight saves are
            // started in each round.
            if (i % 17 == 0) {
                ASSERT_TRUE(game_->SaveToFileAsync(SavePath()));
                // Count i was set before the call, so this copy is what the save just started
                // should hold.
                atLastSave = expected;
            }
        }
    }
    CurrentGameState::WaitForAsyncSaves();
    EXPECT_EQ(SavedCounts(), atLastSave);
    ASSERT_TRUE(game_->SaveToFileAsync(SavePath()));
    CurrentGameState::WaitForAsyncSaves();
    EXPECT_EQ(SavedCounts(), expected);
}

TEST_F(GameStateThreads, LoadsReadBothStoragesOnTheirThreads) {
    for (int i = 0; i < kModels; i += 3) {
        auto m = game_->GetModel<TestCounterModel>(PathOf(i));
        m->AddDynamicModel("n", engine::serial::Any::Box(i));
        game_->GenericDataStorage()->AddData("g" + std::to_string(i), engine::serial::Any::Box(i));
    }
    ASSERT_TRUE(game_->SaveToFile(SavePath()));
    for (int attempt = 0; attempt < 5; ++attempt) {
        auto back = std::make_shared<QuillmereCGS>();
        ASSERT_TRUE(back->LoadFromFile(SavePath(), true));
        // Every third index got an entry: 0, 3 and so on up to 117. The division rounds up: (120 +
        // 2) / 3 = 40.
        EXPECT_EQ(back->GenericDataStorage()->Storage().Data().size(), static_cast<std::size_t>((kModels + 2) / 3));
        EXPECT_EQ(back->DynamicAttachmentsStorage()->DynamicAttachments().Data().size(),
                  static_cast<std::size_t>((kModels + 2) / 3));
        EXPECT_EQ(back->DynamicDataRoot()->GetNode("GenericDataStorage"), nullptr);
    }
}
