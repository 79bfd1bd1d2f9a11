/*
 * Mounts the tutorial play by finding the location named in the game settings and handing the
 * launcher its sector, location, scene modifiers and game type. The lookups all come first, and a
 * gap in them returns null before the launcher is changed. The location's own records change as
 * well: the HO data gets the mode and the item list a prioritised entry.
 */
#include "TargetTutorial5.h"

#include "core/startup/GameSettingsModel.h"
#include "core/state/CurrentGameState.h"
#include "ho/HOConstructor.h"
#include "ho/LocationModel.h"
#include "ho/launch/LaunchHooks.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"
#include "tutorial/TutorialContentSettings.h"

std::shared_ptr<LocationModel> TargetTutorial5::PrepareTutorialLocation() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    auto* launcher = UniversalController::Instance();
    const auto settings = launcher ? launcher->GameSettings() : nullptr;
    const std::string path = settings ? settings->TutorialLocation : std::string();
    const auto location = state && !path.empty() ? state->GetModel<LocationModel>(path) : nullptr;
    const auto data = location ? location->LocationData() : nullptr;
    const auto ho = location ? location->HOData() : nullptr;
    // These two tests cover the whole chain: without a launcher the path is empty, so location and
    // both records are null. Past this point launcher, state and location need no check.
    if (!data || !ho) {
        engine::Debug::LogError("Tutorial: the tutorial location |" + path +
                                "| is missing or has no records; the tutorial play is not mounted");
        return nullptr;
    }
    const auto content = TutorialContentSettings::Get();
    // The sector's short name is what follows the last dot: "a.b.c" gives "c", and a path without
    // a dot serves as both names.
    const auto dot = content->Sector.rfind('.');
    launcher->MountSectorModel(
        LocationSector{dot == std::string::npos ? content->Sector : content->Sector.substr(dot + 1), content->Sector},
        LaunchHooks::sectorPosition(path).value_or(engine::Vector3{}));
    launcher->MountLocationModel(location);

    const auto game = HOConstructor::CreateClassicGame();
    game->SetTextMode();
    ho->CurrentMode = game->SceneAndGUIModifiers();
    launcher->SetHOSceneAndGUIModifier(game->SceneAndGUIModifiers());

    if (auto item = data->ContainsItem(content->PrioritisedItem)) {
        // An item already listed keeps its count and only gains the mark.
        item->Prioritized = true;
    } else {
        auto added = std::make_shared<InventoryModel::Item>(content->PrioritisedItem, 1, 1.f);
        added->Prioritized = true;
        data->ContainingItems.push_back(std::move(added));
        // The display order must stay a permutation of the candidates.
        data->FillUpPossibleSlots(true);
    }
    launcher->GameType = GameType::HO;
    return location;
}
