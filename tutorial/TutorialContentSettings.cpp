/*
 * Supplies the tutorial's content names from the game's static data, falling back to the defaults
 * in the class.
 */
#include "TutorialContentSettings.h"

#include "core/state/CurrentGameState.h"
#include "platform/base/Log.h"

QM_SERIALIZABLE(TutorialContentSettings, "TutorialContentSettings, Quillmere");

std::shared_ptr<const TutorialContentSettings> TutorialContentSettings::Get() {
    // Asking IsExist first keeps a call made before any game from reaching for the instance.
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    if (auto settings = state ? state->GetModel<TutorialContentSettings>(Path) : nullptr) return settings;
    engine::Debug::LogError(Path + " is missing; the tutorial uses its built-in content names");
    // A new object on each miss, and nothing is stored, so a later call finds the real node once
    // the game has it.
    return std::make_shared<const TutorialContentSettings>();
}

void TutorialContentSettings::Describe(engine::Schema<TutorialContentSettings>& s) {
    s.Base<DataNode>()
        .Field("Sector", &TutorialContentSettings::Sector)
        .Field("PrioritisedItem", &TutorialContentSettings::PrioritisedItem)
        .Field("FirstQuest", &TutorialContentSettings::FirstQuest)
        .Field("NextQuest", &TutorialContentSettings::NextQuest)
        .Field("MenuSector", &TutorialContentSettings::MenuSector)
        .Field("HintedLocation", &TutorialContentSettings::HintedLocation);
}
