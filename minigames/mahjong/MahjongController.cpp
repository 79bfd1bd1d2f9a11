/*
 * Registers the controller for the mahjong kind and decides, when a location is mounted, which
 * layout it plays and whether by night. MountLocation puts that choice into a fresh MahjongInfo,
 * which MahjongGame::Start later reads. The pair count comes from the loaded start layout or the
 * skill level, and the test-play hook sends the end of a play back to the editor.
 */
#include "MahjongController.h"

#include "MahjongGame.h"
#include "MahjongGameActivator.h"
#include "ho/HOData.h"
#include "ho/LocationModel.h"
#include "ho/launch/LaunchHooks.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"

namespace {
[[maybe_unused]] const bool mahjongControllerRegistered =
    MiniGameControllerFactory::Register(MiniGameType::Mahjong, [] { return std::make_shared<MahjongController>(); });
// The editor's test play ends back in the editor, not in the end windows.
[[maybe_unused]] const bool editorHook = [] {
    LaunchHooks::endToEditor = [] {
        if (!MahjongGame::inEditor) return false;
        auto* controller = MahjongController::Instance();
        auto* activator = controller ? controller->Activator() : nullptr;
        if (!activator) return false;
        activator->BackToEditorNextFrame();
        return true;
    };
    return true;
}();
}  // namespace

// Without settings the result is an empty name, which Layout::Load turns down, so the play ends
// back on the map.
std::string MahjongController::ChooseLayout(const std::string& recordLayout, int masteryPoints) {
    if (recordLayout != MahjongSettingsModel::RandomLayoutName) return recordLayout;
    const int stars = UniversalController::Instance()->GetSkillLevel(masteryPoints).Stars;
    const auto settings = Settings();
    return settings ? settings->LayoutForStars(stars) : std::string();
}

void MahjongController::MountLocation(const std::shared_ptr<LocationModel>& mounted) {
    const auto data = mounted ? mounted->HOData() : nullptr;
    auto next = std::make_shared<MahjongInfo>();
    if (data) {
        next->LayoutName = ChooseLayout(data->Layout, data->Points);
        next->IsMahjongNightMode = data->IsMahjongNightMode;
        engine::Debug::Log("Mahjong: " + mounted->Name() + " plays " + next->LayoutName +
                           (next->IsMahjongNightMode ? " by night" : " by day") + " (record " + data->Layout + ", " +
                           std::to_string(data->ModeLifeTime) + " won plays left)");
    }
    SetInfo(next);
}

int MahjongController::HowMuchObjectsArePlaying() {
    if (howMuchObjectsArePlaying != -1) return howMuchObjectsArePlaying;
    auto* a = Activator();
    auto* game = a ? a->Game() : nullptr;
    // The first answer is kept: a start layout of 144 tiles gives 72. With neither a board nor a
    // UniversalController the value stays -1, and the next call tries again.
    if (game && game->StartLayout())
        howMuchObjectsArePlaying = static_cast<int>(game->StartLayout()->tiles.size()) / 2;
    else if (UniversalController::IsExists())
        howMuchObjectsArePlaying = UniversalController::Instance()->GetCurrentSkillLevel().ItemsCount;
    return howMuchObjectsArePlaying;
}
