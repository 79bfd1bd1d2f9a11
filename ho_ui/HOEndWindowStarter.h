#pragma once
// Opens an end window of a play ("GUI/HO/" + its name) and hands it the launcher's data before its Init.
#include <memory>
#include <string>
#include <utility>

#include "core/startup/InstancesManager.h"
#include "gui/windows/IWindowStarter.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"

template <class Window>
class HOEndWindowStarter : public IWindowStarter {
public:
    using DataModel = typename Window::DataModel;
    static inline const std::string Group = "HO";

    HOEndWindowStarter(std::string name, DataModel data) : name_(std::move(name)), data_(std::move(data)) {}
    std::string GetGroup() const override { return Group; }
    std::string GetName() const override { return name_; }
    const DataModel& Data() const { return data_; }
    void SetupModels(ViewController* window) override {
        if (auto* w = dynamic_cast<Window*>(window))
            w->Data = data_;
        else
            engine::Debug::LogError("HO/" + name_ + ": the window is of another kind");
    }

    // The window, made and not yet shown; null (logged) when it cannot be made.
    static Window* Create(std::shared_ptr<HOEndWindowStarter> starter) {
        auto* wm = InstancesManager::WindowsManager();
        const std::string path = "GUI/" + Group + "/" + starter->GetName();
        auto ref = wm ? wm->CreateWindow<Window>(nullptr, starter) : nullptr;
        auto* window = ref ? ref->View() : nullptr;
        if (!window) engine::Debug::LogError(path + " could not be opened");
        return window;
    }

private:
    std::string name_;
    DataModel data_;
};
