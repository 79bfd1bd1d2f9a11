/*
 * Decides when a location's game must be set up again, cleans a loaded play mode and makes
 * independent copies of the state. Describe ties each serialized name to its member.
 */
#include "HOData.h"

#include "LocationHooks.h"
#include "LocationModel.h"
#include "platform/base/Log.h"

HOData::HOData() : Layout(LocationHooks::mahjongRandomLayoutName()) {}

bool HOData::IsInitializationNeeded(const LocationModel& location) const {
    if (ModeLifeTime == 0) return true;
    switch (location.GameType) {
        case GameType::HO:
            return !CurrentMode;
        case GameType::MiniGame:
            // Only Mahjong can go on from saved data, and only with a layout name; another
            // mini-game is set up each time.
            return location.MiniGameType != MiniGameType::Mahjong || Layout.empty();
        default:
            return true;
    }
}

void HOData::Repair(const std::string& locationName) {
    if (!CurrentMode) return;
    for (const auto& dropped : CurrentMode->DropInvalid())
        engine::Debug::LogError("Location " + locationName + ": the saved play mode drops " + dropped);
}

std::shared_ptr<ICloneable> HOData::Clone() {
    auto copy = std::make_shared<HOData>(*this);
    // The member-wise copy above shares the mode object. Without this second copy, a change to the
    // clone's mode would show in the original too.
    if (CurrentMode) copy->CurrentMode = std::make_shared<SceneAndGUIModifier>(*CurrentMode);
    return copy;
}

QM_SERIALIZABLE(HOData, "HOData, Quillmere");

void HOData::Describe(engine::Schema<HOData>& s) {
    s.Field("UsedObject", &HOData::UsedObject)
        .Field("HowMuchSceneWasFinished", &HOData::HowMuchSceneWasFinished)
        .Field("Points", &HOData::Points)
        .Field("ModeLifeTime", &HOData::ModeLifeTime)
        .Field("GenerateHO", &HOData::GenerateHO)
        .Field("CurrentMode", &HOData::CurrentMode)
        .Field("InActiveObjectsInScene", &HOData::InActiveObjectsInScene)
        .Field("Layout", &HOData::Layout)
        .Field("IsMahjongNightMode", &HOData::IsMahjongNightMode);
}
