#pragma once
// Fixture for the window tests: a stepped application, a window manager over chosen settings, and a
// resources folder of the test's own templates (with the shipped GUI root and backgrounds).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "content/audio/AudioManager.h"
#include "content/audio/SoundObject.h"
#include "core/startup/InstancesContainer.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/startup/Platformer.h"
#include "core/startup/Settings.h"
#include "gui/windows/ViewController.h"
#include "gui/windows/WindowsManager.h"
#include "gui/windows/WindowsQueue.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UICamera.h"
#include "support/TestSupport.h"

namespace guitest {

class WindowsFixture : public qmtest::AppTest {
protected:
    WindowsFixture() : shipped_(engine::Paths::ResourcesPath()) { ResetStatics(); }
    ~WindowsFixture() override {
        app_.reset();
        ResetStatics();
        engine::Paths::SetResourcesPath(shipped_);
        engine::Resources::UnloadUnusedAssets();
    }
public:
    static void ResetStatics() {
        InstancesManager::ResetForTests();
        LevelsManager::ResetForTests();
        WindowsManager::ResetForTests();
        WindowsQueue::ResetForTests();
        Platformer::ResetForTests();
        engine::AudioSettings::Reset();
        ViewController::inputBlockerTemplate.reset();
        ViewController::windowBackgroundTemplate.reset();
        engine::ui::UICamera::ResetState();
        engine::TweenEngine::reset();
        engine::Resources::UnloadUnusedAssets();
    }

protected:
    // Resources from a folder of the test's own, holding copies of the shipped GUI root and backgrounds.
    void UseTestResources() {
        for (const char* f : {"GUI/UI Root.json", "GUI/InputBlocker.json", "GUI/WindowBackground.json"}) {
            auto text = engine::files::ReadAll(shipped_ + "/" + f);
            ASSERT_TRUE(text) << f;
            WriteFile(f, *text);
        }
        engine::Paths::SetResourcesPath(res_.path());
        engine::Resources::UnloadUnusedAssets();
    }
    // The shipped audio manager, made from the shipped resources (call before UseTestResources: its window
    // sounds load at its start).
    AudioManager* UseShippedAudio() {
        auto tpl = engine::Resources::LoadTemplate("CoreManagers/AudioManager");
        if (!tpl) return nullptr;
        auto* go = engine::Resources::Instantiate(*tpl);
        auto* audio = go ? go->GetComponent<AudioManager>() : nullptr;
        if (audio) audio->Init();
        return audio;
    }
    // Busy voices playing the sound of that name.
    static int VoicesPlaying(const std::string& sound) {
        int n = 0;
        for (int i = 0; i < SoundObject::PoolSize(); ++i)
            if (auto* v = SoundObject::Slot(i); v && v->IsAlive() && v->GetSound() && v->GetSound()->name == sound) ++n;
        return n;
    }
    void WriteFile(const std::string& relative, const std::string& text) {
        const std::string full = res_ / relative;
        engine::files::CreateDirectories(full.substr(0, full.rfind('/')));
        std::ofstream(full) << text;
    }
    void WriteTemplate(const std::string& path, const nlohmann::json& j) { WriteFile(path + ".json", j.dump()); }

    // A window template: a panel, a window script with `flags`, and a body with a widget and a collider.
    static nlohmann::json Window(const std::string& name, const nlohmann::json& flags = nlohmann::json::object(),
                                 const std::string& type = "ViewController") {
        auto j = nlohmann::json::parse(R"({"components":[{"type":"UIPanel"}],
            "children":[{"name":"Body","components":[{"type":"UIWidget","width":200,"height":100},
                                                     {"type":"BoxCollider","size":[200,100,1]}]}]})");
        j["name"] = name;
        nlohmann::json script = {{"type", type}};
        script.update(flags);
        j["components"].push_back(script);
        return j;
    }

    // A manager that follows the screen (or keeps its first sample), installed as the core's manager.
    WindowsManager* Manager(bool follow = true) {
        settings_ = std::make_shared<Basalt::Settings>();
        settings_->blockOrientation = !follow;
        auto wm = std::make_shared<WindowsManager>(settings_.get());
        InstancesManager::Container()->windowsManager = wm;
        wm->Init();
        return wm.get();
    }

    void SetScreen(int w, int h) {
        app().device().screenWidth = w;
        app().device().screenHeight = h;
    }

    // Steps until the predicate holds (bounded).
    template <typename P>
    bool StepUntil(P pred, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            app().Step();
        }
        return pred();
    }

    std::string shipped_;
    qmtest::TempDir res_;
    std::shared_ptr<Basalt::Settings> settings_;
};

// Names its kind and counts SetupModels calls.
class CountingStarter : public IWindowStarter {
public:
    CountingStarter(std::string g, std::string n) : group(std::move(g)), name(std::move(n)) {}
    std::string GetGroup() const override { return group; }
    std::string GetName() const override { return name; }
    void SetupModels(ViewController*) override { ++setups; }
    std::string group, name;
    int setups = 0;
};

}  // namespace guitest
