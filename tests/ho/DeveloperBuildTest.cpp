// Built in every preset: the developer cheats exist in developer builds only (the release build runs this
// too, where the window's template must not be made).
#include <gtest/gtest.h>

#include "core/startup/InstancesManager.h"
#include "gui/windows/IWindowStarter.h"
#include "gui/windows/WindowsManager.h"
#include "ho/LocationTestSupport.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/resources/Resources.h"

namespace {

#ifdef QM_DEVELOPER
constexpr bool kDeveloper = true;
#else
constexpr bool kDeveloper = false;
#endif

class DeveloperBuild : public qmtest::LocationWorld {};

TEST_F(DeveloperBuild, CheatTypesAreRegisteredOnlyWithTheDeveloperFlag) {
    for (const char* type : {"HOConstructorWindowViewController", "LocationsListItem", "NPCListItem", "HOCheats"})
        EXPECT_EQ(engine::ComponentRegistry::Find(type) != nullptr, kDeveloper) << type;
}

TEST_F(DeveloperBuild, TheConstructorWindowCanBeMadeOnlyWithTheDeveloperFlag) {
    qmtest::QuietLog quiet;
    // The file ships in every build; without the flag its view type is unknown, so it does not even load.
    ASSERT_TRUE(engine::Resources::Exists("GUI/Cheats/HOConstructorWindow")) << "the template ships in every build";
    auto tpl = engine::Resources::LoadTemplate("GUI/Cheats/HOConstructorWindow");
    EXPECT_EQ(tpl != nullptr, kDeveloper);
    if (tpl) {
        engine::GameObject* made = engine::Resources::Instantiate(*tpl);
        EXPECT_TRUE(made);
        if (made) engine::GameObject::Destroy(made);
    }
    auto* wm = InstancesManager::WindowsManager();
    ASSERT_TRUE(wm);
    auto ref = wm->CreateWindow(std::make_shared<SimpleWindowStarter>("Cheats", "HOConstructorWindow"));
    EXPECT_EQ(ref && ref->View(), kDeveloper) << "through the window manager";
    if (!kDeveloper) {
        EXPECT_TRUE(log_.Contains("unknown component 'HOConstructorWindowViewController'"));
    }
    Frames(2);
}

}  // namespace
