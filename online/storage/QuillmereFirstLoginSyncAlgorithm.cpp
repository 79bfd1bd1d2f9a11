/*
 * Settles which save wins at a first login by weighing the server's version metadata against the
 * device's. A missing answer ends in failure, a device that is level or ahead uploads unless both
 * versions already agree, and a server with more experience leads to a question for the player.
 * That question waits in a routine until the game is entered, then the window's decision starts a
 * download or an upload. Its state lives in asking_, window_ and decision_, and EndQuestion closes
 * it and reports the result through OnSaved.
 */
#include "online/storage/QuillmereFirstLoginSyncAlgorithm.h"

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/state/QuillmereCGS.h"
#include "gui/common/MessageBox.h"
#include "gui/windows/WindowsManager.h"
#include "online/QuillmereGameSettings.h"
#include "online/dialogs/ReplaceSaveFromServerWithVersionsViewController.h"
#include "online/storage/AzureManager.h"
#include "online/storage/MetadataVersion.h"
#include "platform/base/Log.h"
#include "platform/services/Analytics.h"
#include "scene/InputHelper.h"

namespace {
bool GameEntered() {
    if (QuillmereGameSettings::Loading || LevelsManager::IsLoading()) return false;
    auto* levels = InstancesManager::Container() ? InstancesManager::LevelsManager() : nullptr;
    const auto level = levels ? levels->CurLevel() : nullptr;
    // Without scenes (a build or test that runs none) the end of the load is the entry.
    return !level || (level->GetName() != "StartUp" && level->GetName() != "MainScene");
}
}  // namespace

void QuillmereFirstLoginSyncAlgorithm::OnVersionWasRetrievedFromAzure(std::optional<Metadata> metadata) {
    if (!metadata) {
        OnSaved(false);
        return;
    }
    const MetadataVersion server(metadata);
    // An empty map, the answer for a save never uploaded, lacks both entries and so leaves by this
    // branch, before any value is compared.
    if (!server.HasFormat() || !server.HasXP()) {
        QuillmereSyncAlgorithm::OnVersionWasRetrievedFromAzure(std::move(metadata));
        return;
    }
    if (!Readable(*metadata)) {
        QuillmereSyncAlgorithm::OnVersionWasRetrievedFromAzure(std::move(metadata));  // logs and ends false
        return;
    }
    const MetadataVersion device(DeviceMetadata());
    // The format first: a newer game's save is never written over, whatever the experience.
    if (server.GetValue(MetadataVersion::format) > QuillmereCGS::Version) {
        ShowIncompatibleFormatMessage();
        return;
    }
    // Strictly greater: server xp 900 against 500 on the device asks the player, while 500 against
    // 500 with different coins falls through to the upload without a question.
    if (server.GetValue(MetadataVersion::xp) > device.GetValue(MetadataVersion::xp)) {
        ShowDownloadQuestion(*metadata);
        return;
    }
    if (device.Compare(*metadata))
        OnSaved(true);
    else
        SendSaveToAzure();
}

void QuillmereFirstLoginSyncAlgorithm::ShowDownloadQuestion(const Metadata& metadata) {
    // A second answer during an open question starts nothing, so one window and one EndQuestion
    // belong to each question. The flag is set before the routine starts because the wait for the
    // game can span many frames.
    if (asking_) return;
    asking_ = true;
    ++questionsPending_;
    engine::Debug::Log("The cloud save is ahead of the device: the player chooses");
    // The shared pointer keeps this object alive while the routine waits; shared_from_this needs
    // the object to be owned by a shared_ptr already.
    InstancesManager::ExecuteRoutine(ShowDownloadQuestionOnLoadComplete(
        std::static_pointer_cast<QuillmereFirstLoginSyncAlgorithm>(shared_from_this()), metadata));
}

engine::Routine QuillmereFirstLoginSyncAlgorithm::ShowDownloadQuestionOnLoadComplete(
    std::shared_ptr<QuillmereFirstLoginSyncAlgorithm> self, Metadata metadata) {
    // The start-up goes on with the device save; the window comes once the load queue has finished and the
    // game has been entered (a window of the start-up's own scene would not outlive its change).
    while (!GameEntered()) co_await engine::WaitForEndOfFrame{};
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    const auto ref =
        wm ? wm->CreateWindow(std::make_shared<ReplaceFormServerWithVersionsStarter>(MetadataVersion(metadata)))
           : nullptr;
    // A missing window manager, a failed creation and a view of another type all become null here,
    // so a single branch ends the question and a later one can still be asked.
    auto* window = ref ? dynamic_cast<ReplaceSaveFromServerWithVersionsViewController*>(ref->View()) : nullptr;
    if (!window) {
        engine::Debug::LogError("The save choice window could not be opened; the device save is kept as it is");
        self->EndQuestion(false);
        co_return;
    }
    self->window_ = engine::Ref<ReplaceSaveFromServerWithVersionsViewController>(window);
    // Subscribed before Show, so no decision can come before the handler is there. The handler's
    // copy of `self` keeps this object alive after the routine has returned.
    self->decision_ = window->OnDecisionMade.Add(
        [self](ReplaceSaveFromServerWithVersionsViewController* w, bool d) { self->OnDecisionMade(w, d); });
    window->Show();
}

void QuillmereFirstLoginSyncAlgorithm::OnDecisionMade(ReplaceSaveFromServerWithVersionsViewController* window,
                                                      bool download) {
    // One decision at a time: the handler comes back only when a download failed.
    if (window && decision_) window->OnDecisionMade.Remove(decision_);
    decision_ = {};
    if (!download) {
        DecisionContinue(window);
        return;
    }
    InputHelper::ShowActivityView();
    auto self = std::static_pointer_cast<QuillmereFirstLoginSyncAlgorithm>(shared_from_this());
    auto* storage = AzureManager::Instance();
    // Going through OnSaveRetrieved instead of just returning hides the activity view again and
    // gives the player back the choice.
    if (!storage) {
        OnSaveRetrieved(false);
        return;
    }
    storage->GetSave([self](bool res) { self->OnSaveRetrieved(res); });
}

void QuillmereFirstLoginSyncAlgorithm::DecisionContinue(ReplaceSaveFromServerWithVersionsViewController* window) {
    InputHelper::ShowActivityView();
    engine::services::Analytics::NewCustomEvent("Sync:Continue", {});
    engine::Debug::Log("Sync:Continue: the device save is kept and sent to the cloud");
    auto self = std::static_pointer_cast<QuillmereFirstLoginSyncAlgorithm>(shared_from_this());
    // Unlike a failed download, a failed upload isn't offered again: the window closes and the
    // question ends with `res` either way. The window is looked up through window_ when the answer
    // comes, since it may be gone by then.
    SendSaveToAzure([self](bool res) {
        if (auto* w = self->window_.Get()) w->Close();
        InputHelper::HideActivityView();
        self->EndQuestion(res);
    });
}

void QuillmereFirstLoginSyncAlgorithm::OnSaveRetrieved(bool res) {
    InputHelper::HideActivityView();
    if (!res) {
        // The window stays, and so does the choice: the player may try again or keep the device save.
        MessageBox::ShowMessageBox(nullptr, "Failed to download save");
        // OnDecisionMade removed the handler, so without adding it again the open window's buttons
        // would have no effect here. With no window left nobody can choose, and the question has
        // to end as failed.
        if (auto* w = window_.Get()) {
            auto self = std::static_pointer_cast<QuillmereFirstLoginSyncAlgorithm>(shared_from_this());
            decision_ = w->OnDecisionMade.Add(
                [self](ReplaceSaveFromServerWithVersionsViewController* win, bool d) { self->OnDecisionMade(win, d); });
        } else {
            EndQuestion(false);
        }
        return;
    }
    // Set before GoTo so that the flag is already up when "MainScene" starts; the question is also
    // closed and reported before the scene changes.
    QuillmereGameSettings::SaveReplacementNeeded = true;
    engine::services::Analytics::NewCustomEvent("Sync:Download", {});
    engine::Debug::Log("Sync:Download: the server save replaces the device save; the game starts again");
    EndQuestion(true);
    if (auto* levels = InstancesManager::LevelsManager()) levels->GoTo("MainScene");
}

void QuillmereFirstLoginSyncAlgorithm::EndQuestion(bool res) {
    // Makes a repeated call harmless: OnSaved runs once for each question, and questionsPending_
    // drops once for the one added in ShowDownloadQuestion.
    if (!asking_) return;
    asking_ = false;
    if (questionsPending_ > 0) --questionsPending_;
    OnSaved(res);
}
