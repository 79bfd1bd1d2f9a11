#pragma once
// The shipped world with a quest data of the test's own, a window manager, and the quest runtime started
// as the game starts it: the storyline at load, then the town's Init and InitQuests.
#include <memory>
#include <string>

#include "core/state/QuillmereCGS.h"
#include "core/state/SimpleModelLink.h"
#include "core/timers/BaseGameController.h"
#include "gui/windows/WindowsTestSupport.h"
#include "platform/services/Analytics.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"
#include "player/drops/DropController.h"
#include "quests/QuestRuntime.h"
#include "quests/ui/QuestViewController.h"
#include "quests/ui/QuestWindowStarter.h"

namespace questtest {

// One record of quest data: name "@" body CR LF.
inline std::string Record(const std::string& name, const std::string& body) { return name + "@" + body + "\r\n"; }
inline std::string Find(const std::string& item, int count, const std::string& type = "FindItemCondition") {
    return R"({"$type":")" + type + R"(, Quillmere","ItemToFind":{"ItemName":")" + item + R"(","Count":)" +
           std::to_string(count) + "}}";
}

// A quest under "Root" whose one condition (nine brass keys found) stays unmet while a test runs.
inline std::string UnmetRootQuest(const std::string& name) {
    return Record(name, R"({"name":")" + name + R"(","Parents":["Root"],"CompleteConditions":[)" +
                            Find("Items.Keys.BrassKey", 9) + "]}");
}

class QuestWorld : public guitest::WindowsFixture {
protected:
    QuestWorld() {
        for (const char* f : {"CGS/StaticWorldData.json", "GUI/BoughtWindow/BoughtWindow.json",
                              "GUI/Common/MessageBox.json", "GUI/Drop/DropTemplate.json", "GUI/Drop/DropsPanel.json"})
            Copy(f);
        engine::services::Analytics::ClearSent();
        previousUserData_ = PlayerHooks::setUserData;
        PlayerHooks::setUserData = [this](const std::string& key, const std::string& value, bool isPublic) {
            userData_.push_back(key + "=" + value + (isPublic ? "" : " (private)"));
        };
    }
    ~QuestWorld() override {
        LogicControllersList::DisposeAll();
        CurrentGameState::WaitForAsyncSaves();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
        SimpleModelLinkCache::Dispose();
        engine::services::Analytics::ClearSent();
        PlayerHooks::setUserData = previousUserData_;
        engine::Debug::SetConsoleEcho(true);
    }

    void Copy(const std::string& relative) {
        auto text = engine::files::ReadAll(shipped_ + "/" + relative);
        ASSERT_TRUE(text) << relative;
        WriteFile(relative, *text);
    }
    // Changes the copied static world before Load.
    void PatchWorld(const std::function<void(nlohmann::json&)>& patch) {
        auto text = engine::files::ReadAll(shipped_ + "/CGS/StaticWorldData.json");
        auto world = nlohmann::json::parse(text.value_or("{}"));
        patch(world);
        WriteFile("CGS/StaticWorldData.json", world.dump());
    }
    // Writes the quest data, then makes the game state and the window manager.
    void Load(const std::string& questData) {
        WriteFile("CGS/StaticQuestData.txt", questData);
        UseTestResources();
        state_ = std::make_shared<QuillmereCGS>();
        state_->Init(false);
        wm_ = Manager(false);
    }
    // The load's storyline step, then the town's start.
    void Start() {
        GameController::Instance()->InitStoryline();
        GameController::Instance()->Init();
        PlayerController::Instance()->Init();
        GameController::Instance()->InitQuests();
    }
    void Reload() {
        const std::string path = data_ / "Saves/game.sav";
        ASSERT_TRUE(state_->SaveToFile(path));
        LogicControllersList::DisposeAll();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
        state_ = std::make_shared<QuillmereCGS>();
        ASSERT_TRUE(state_->LoadFromFile(path, false));
    }

    GameController* GC() { return GameController::Instance(); }
    QuestRuntime* Runtime() { return QuestRuntime::Current(); }
    std::shared_ptr<QuestModel::QuestData> Quest(const std::string& name) {
        return Runtime() ? Runtime()->Storyline()->GetQuestData(name) : nullptr;
    }
    std::vector<std::string> InProgress() {
        std::vector<std::string> names;
        for (const auto& q : GC()->questsInProgress) names.push_back(q->QuestName());
        return names;
    }
    std::vector<std::string> SentNames() { return engine::services::Analytics::SentNames(); }
    std::string Text(const std::string& event, const std::string& key) {
        for (const auto& e : engine::services::Analytics::Sent())
            if (e.name == event)
                for (const auto& p : e.parameters)
                    if (p.key == key) {
                        if (const auto* s = std::get_if<std::string>(&p.value)) return *s;
                        return std::to_string(std::get<double>(p.value));
                    }
        return "(none)";
    }
    void Step(int frames = 1) { Frames(frames); }
    // The quest's window, shown to its end; null when it does not open.
    QuestViewController* OpenQuestWindow(const std::string& quest) {
        auto ref = wm_->CreateWindow(std::make_shared<QuestWindowStarter>(Quest(quest)));
        auto* window = ref ? dynamic_cast<QuestViewController*>(ref->View()) : nullptr;
        if (!window) return nullptr;
        window->Show();
        StepUntil([&] { return window->State() == ViewController::WindowState::Visible; });
        return window;
    }
    // The window's condition pad number i as a P; null when it is none.
    template <class P>
    static P* Pad(QuestViewController* w, std::size_t i = 0) {
        return i < w->conditionsInstances.size() ? dynamic_cast<P*>(w->conditionsInstances[i].Get()) : nullptr;
    }

    std::shared_ptr<QuillmereCGS> state_;
    WindowsManager* wm_ = nullptr;
    std::vector<std::string> userData_;

private:
    std::function<void(const std::string&, const std::string&, bool)> previousUserData_;
};

}  // namespace questtest
