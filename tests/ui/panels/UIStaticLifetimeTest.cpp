#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/engine/scenes/Application.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/panels/UIScrollView.h"
#include "platform/ui/widgets/UIToggle.h"
#include "support/TestSupport.h"

namespace {

// The application of an embedding program that keeps it in a static is destroyed after main returns, after
// the statics made later than it; its objects still leave the registries then.
void KeepAnApplicationPastMain() {
    static qmtest::TempDir data;
    static std::unique_ptr<engine::Application> kept;  // made before any registry below is first used
    engine::AppOptions options;
    options.dataDir = data.path();
    kept = std::make_unique<engine::Application>(std::move(options));
    auto* root = engine::GameObject::Create("UI Root");
    root->AddComponent<engine::ui::UIRoot>();
    root->AddComponent<engine::ui::UIPanel>();
    engine::GameObject::Create("Camera", root->transform())->AddComponent<engine::Camera>();
    engine::GameObject::Create("Scroll", root->transform())->AddComponent<engine::ui::UIScrollView>();
    engine::GameObject::Create("Toggle", root->transform())->AddComponent<engine::ui::UIToggle>();
    kept->RunFrames(2, 1.f / 60.f);
    std::exit(0);
}

TEST(StaticLifetime, AnApplicationKeptInAStaticIsTornDownCleanlyAfterMain) {
    // A fresh process, so that the registries are first used after the static above is made.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(KeepAnApplicationPastMain(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
