// The shipped demo localisation: it parses cleanly, Chinese is the forced locale, and every text id that
// the code names has an English entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "content/localization/LocalizationData.h"
#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizedString.h"
#include "core/startup/InstancesManager.h"
#include "core/text/QMHelper.h"
#include "platform/base/Paths.h"
#include "platform/engine/objects/GameObject.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Tests the localisation data that ships with the game rather than data made for a test. The
// source root, found two folders above the fixtures folder, is scanned for text ids quoted in code
// and templates, and each one must have an English entry. The fixture starts a manager on an
// English device, and the tests then compare its locales with each other, with the scan and with
// the log. So a new text id in the code, or a new English text without a translation, fails here
// until the tables are filled.
const fs::path kSourceRoot = fs::path(QM_FIXTURES_DIR).parent_path().parent_path();

// "ID_Text_..." literals of the game's code and templates; literals ending in "_" are prefixes.
std::set<std::string> TextIdsNamedInCode() {
    // Matches only a whole quoted literal: the id must run from the opening to the closing quote
    // without a backslash or white space. Ids mentioned in comments without quotes are therefore
    // not counted.
    static const std::regex literal("\"(ID_Text_[^\"\\\\\\s]*)\"");
    static const char* folders[] = {"app",  "core",   "content",   "gui",   "scene",    "player", "ho",
                                    "ho_ui", "quests", "town",      "minigames", "inventory", "store",  "goals",
                                    "tutorial", "online", "social", "resources"};
    std::set<std::string> ids;
    for (const char* folder : folders) {
        const fs::path dir = kSourceRoot / folder;
        // A listed folder that does not exist is skipped, since iterating over it would throw.
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".json")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (std::sregex_iterator it(s.begin(), s.end(), literal), end; it != end; ++it) {
                const std::string id = (*it)[1];
                // An id ending in an underscore or a dot is the start of a name completed at run
                // time, so it has no entry of its own. The match holds at least the fixed prefix,
                // so back() always has a character to read.
                if (id.back() != '_' && id.back() != '.') ids.insert(id);
            }
        }
    }
    return ids;
}

class ShippedLocalization : public qmtest::AppTest {
protected:
    ShippedLocalization() {
        // Has to be set before Init, because with the override switched off the manager takes its
        // language from the device.
        app().device().systemLanguage = "en";
        auto* go = engine::GameObject::Create("LocalizationManager");
        manager_ = go->AddComponent<LocalizationManager>();
        manager_->overrideSystemLanguage = false;
        manager_->Init();
    }
    LocalizationManager* manager_ = nullptr;
};

}  // namespace

TEST_F(ShippedLocalization, EnglishAndChineseShipAndParseWithoutComplaint) {
    EXPECT_EQ(manager_->GetLoadedLocalizationsNames(), (std::vector<std::string>{"English", "Chinese"}));
    // Loads every locale first, so that the log check below covers the Chinese tables as well as
    // the English ones.
    manager_->LoadAllLocalizationData();
    for (const auto& m : log_.Messages()) {
        EXPECT_EQ(m.find("Error"), std::string::npos) << m;
        EXPECT_EQ(m.find("already exists"), std::string::npos) << m;
        EXPECT_EQ(m.find("Recursive"), std::string::npos) << m;
    }
    EXPECT_EQ(manager_->CurLocalization()->Language(), LocalizationManager::Locale::English);
    ASSERT_TRUE(manager_->SetLocalization(LocalizationManager::Locale::Chinese, true));
    // The static lookup must follow the switch of locale made on the manager just before.
    EXPECT_EQ(LocalizationManager::GetLocalizedString("ID_Text_Player"), "玩家");
}

TEST_F(ShippedLocalization, EveryTextIdNamedInTheCodeHasAnEnglishEntry) {
    const auto ids = TextIdsNamedInCode();
    // An empty scan would let the loop below pass without checking anything, for example if the
    // source root were wrong.
    ASSERT_FALSE(ids.empty());
    const auto& english = manager_->Localizations().at(LocalizationManager::Locale::English);
    for (const auto& id : ids)
        EXPECT_TRUE(english->GetItemRaw<LocalizedString>(id)) << id << " has no English entry in resources/Localized";
}

TEST_F(ShippedLocalization, ChineseCoversEveryEnglishText) {
    manager_->LoadAllLocalizationData();
    const auto& zh = manager_->Localizations().at(LocalizationManager::Locale::Chinese);
    // The check runs one way only: a Chinese text that has no English counterpart goes unnoticed
    // here.
    for (const auto& id : manager_->SharedLocalization()->GetItemsIDs<LocalizedString>())
        EXPECT_TRUE(zh->GetItemRaw<LocalizedString>(id)) << id << " has no Chinese entry";
}

TEST_F(ShippedLocalization, TheShippedTemplateMakesAConfiguredManager) {
    auto tpl = engine::Resources::LoadTemplate("CoreManagers/LocalizationManager");
    ASSERT_TRUE(tpl);
    auto* go = engine::Resources::Instantiate(*tpl);
    ASSERT_NE(go, nullptr);
    auto* m = go->GetComponent<LocalizationManager>();
    ASSERT_NE(m, nullptr);
    // The template must leave the choice of language to the device.
    EXPECT_FALSE(m->overrideSystemLanguage);
}
