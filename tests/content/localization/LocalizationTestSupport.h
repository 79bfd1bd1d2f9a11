#pragma once
// Resources of a test's own in a temporary folder, and a localisation manager made on them.
#include <filesystem>
#include <fstream>
#include <string>

#include "content/localization/LocalizationData.h"
#include "content/localization/LocalizationManager.h"
#include "core/startup/Platformer.h"
#include "platform/base/Paths.h"
#include "platform/engine/objects/GameObject.h"
#include "support/TestSupport.h"

namespace loctest {

// A table document with the given children of "Resources".
inline std::string Doc(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Resources>\n" + body + "\n</Resources>\n";
}

class LocalizationTest : public qmtest::AppTest {
protected:
    using Locale = LocalizationManager::Locale;

    LocalizationTest() : shipped_(engine::Paths::ResourcesPath()) {
        engine::Paths::SetResourcesPath(res_.path());
        Platformer::ResetForTests();
    }
    ~LocalizationTest() override {
        engine::Paths::SetResourcesPath(shipped_);
        Platformer::ResetForTests();
    }

    // Writes a resource file under the test's resources folder (relative path with extension).
    void WriteResource(const std::string& relative, const std::string& content) {
        const std::filesystem::path file = std::filesystem::path(res_.path()) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    // Ships a locale: its marker, plus one table when `kind` is given.
    void Ship(const std::string& locale, const std::string& kind = {}, const std::string& body = {}) {
        WriteResource("Localized/" + locale + "/localization.xml", Doc(""));
        if (!kind.empty()) WriteResource("Localized/" + locale + "/" + kind + "/localization.xml", Doc(body));
    }

    // A manager on a new object; `device` is the device language, used when not overridden.
    LocalizationManager* MakeManager(bool overrideSystemLanguage = true, Locale locale = Locale::English,
                                     const std::string& device = "en") {
        app().device().systemLanguage = device;
        auto* go = engine::GameObject::Create("LocalizationManager");
        auto* m = go->AddComponent<LocalizationManager>();
        m->overrideSystemLanguage = overrideSystemLanguage;
        m->overridenLanguage = locale;
        m->Init();
        return m;
    }

    qmtest::TempDir res_;

private:
    std::string shipped_;
};

}  // namespace loctest
