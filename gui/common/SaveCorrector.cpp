/*
 * Cleans outdated records out of the current game state and performs a one-time progress reset.
 * Both public methods fetch the current state and pass their work to RunStep as separate lambdas,
 * which report trouble by throwing. RunStep turns an exception into a logged warning, so the
 * remaining steps still run. The one-time reset is remembered by a flag record in the save's
 * generic data.
 */
#include "gui/common/SaveCorrector.h"

#include <exception>
#include <stdexcept>

#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "gui/common/OptionsData.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Application.h"

namespace {

// Throws instead of returning null, so callers can use the result unchecked but must run inside
// RunStep. A null game state gives the same error as missing generic data.
std::shared_ptr<GenericDataStorageModel> GenericDataOf(const std::shared_ptr<CurrentGameState>& cgs) {
    auto generic = cgs ? cgs->GenericDataStorage() : nullptr;
    if (!generic) throw std::runtime_error("the save has no generic data");
    return generic;
}

// Runs one step; its failure is logged and does not stop the next step.
template <class Step>
bool RunStep(const char* name, Step&& step) {
    // Catches exceptions derived from std::exception; anything else thrown by a step passes
    // through to the caller.
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("Save correction \"") + name + "\" skipped: " + e.what());
    }
    return false;
}

}  // namespace

SaveCorrector::SaveCorrector(std::shared_ptr<CurrentGameState> save) : save(std::move(save)) {}

void SaveCorrector::Correct() {
    const auto cgs = CurrentGameState::Instance();
    RunStep("OptionsData", [&] {
        auto generic = GenericDataOf(cgs);
        // Options live in the preferences now; an old save's record is applied once and dropped.
        if (auto options = generic->GetData<OptionsData>(OptionsDataName); options && engine::Application::isPlaying())
            options->ApplySettings();
        // Removal comes after applying: if ApplySettings throws, the record stays for another
        // attempt. Once removed, it can no longer overwrite options the player changes later.
        generic->RemoveData(OptionsDataName);
    });
    RunStep("Attribution", [&] { GenericDataOf(cgs)->RemoveData(AttributionName); });
    RunStep("AutoWorkshopReset", [&] { GenericDataOf(cgs)->RemoveData(AutoWorkshopResetName); });
}

void SaveCorrector::CorrectStageTwo() {
    const auto cgs = CurrentGameState::Instance();
    RunStep("HowardPatioReset", [&] {
        auto generic = GenericDataOf(cgs);
        // A save without the flag gets a fresh one with Corrected false, so the reset below runs
        // for it.
        auto flag = generic->GetSafeData<CorrectedFlag>(HowardPatioResetName,
                                                        [] { return std::make_shared<CorrectedFlag>(); });
        if (!flag) throw std::runtime_error("the flag record cannot be made");
        if (flag->Corrected) return;
        // Both functions are checked before either is called, so a missing one leaves the progress
        // untouched.
        if (!hoProgress.resetLocationProgress || !hoProgress.removeCompletedHO)
            throw std::runtime_error("the hidden-object records are not available");
        // If something after this call throws, the flag stays false and the next run starts again
        // from here, so the reset must tolerate being repeated.
        hoProgress.resetLocationProgress(*cgs, HowardPatioPath);
        if (!generic->GetData(HOStatisticsDataName))
            throw std::runtime_error("the save has no \"" + HOStatisticsDataName + "\" record");
        hoProgress.removeCompletedHO(*generic, HowardPatioPath);
        // Written with the game state at the next save.
        flag->Corrected = true;
    });
}

QM_SERIALIZABLE(SaveCorrector::CorrectedFlag, "SaveCorrector+CorrectedFlag, Quillmere");
QM_SERIALIZABLE(SaveCorrector::SaveNY2019Corrected, "SaveCorrector+SaveNY2019Corrected, Quillmere");

void SaveCorrector::CorrectedFlag::Describe(engine::Schema<CorrectedFlag>& s) {
    s.Field("Corrected", &CorrectedFlag::Corrected);
}

void SaveCorrector::SaveNY2019Corrected::Describe(engine::Schema<SaveNY2019Corrected>& s) {
    s.Field("Corrected", &SaveNY2019Corrected::Corrected);
}
