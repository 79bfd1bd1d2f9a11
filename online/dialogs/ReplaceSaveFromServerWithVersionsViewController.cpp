/*
 * Shows two saves side by side, the device's from the current player model and the server's from a
 * metadata version, and asks which one to use. A click travels from SaveSource through OnSelected
 * to Ask, which opens a yes/no box; Yes raises OnDecisionMade with true for the server or false
 * for the device, and acting on it is left to the listeners. While the window is shown and no
 * question is open, a monitor run at each update keeps it in front. Ask stops that monitor and
 * answering No restarts it.
 */
#include "online/dialogs/ReplaceSaveFromServerWithVersionsViewController.h"

#include "core/startup/InstancesManager.h"
#include "gui/common/MessageBox.h"
#include "gui/windows/WindowsManager.h"
#include "online/PlayfabController.h"
#include "online/storage/AzureManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/image/Png.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "scene/InputHelper.h"
#include "town/avatar/AvatarsController.h"

// ---- SaveSource

void SaveSource::Init(PlayerInfoModel& playerInfo) {
    HookButton();
    // The texture is set only if one loads, so without a saved avatar the picture stays as it was.
    if (auto* picture = avatar.Get(this))
        if (auto texture = AvatarsController::LoadMainAvatarTexture()) picture->SetMainTexture(std::move(texture));
    Show(playerInfo.Level(), playerInfo.Energy(), playerInfo.Crystals(), playerInfo.Coins());
}

void SaveSource::Init(const QuillmereSyncAlgorithm::MetadataVersion& version) {
    using V = QuillmereSyncAlgorithm::MetadataVersion;
    HookButton();
    Show(version.GetValue(V::level), version.GetValue(V::energy), version.GetValue(V::crystals),
         version.GetValue(V::coins));
    auto* storage = AzureManager::Instance();
    // The four numbers are already shown, so without storage or a PlayfabController the source
    // still works and just keeps its present picture.
    if (!storage || !PlayfabController::IsExists()) return;
    // The cloud's picture only: the device's may be of another game.
    engine::Ref<SaveSource> self(this);
    // The answer may come after the window has gone, so the source and its picture are looked up
    // again inside the callback. No data, a vanished source or undecodable bytes leave the picture
    // as it was.
    storage->GetAvatar(PlayfabController::Instance()->playFabID, [self](std::optional<std::string> png) {
        auto* s = self.Get();
        auto* picture = s ? s->avatar.Get(s) : nullptr;
        if (!png || !picture) return;
        std::string error;
        auto img = engine::image::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(png->data()), png->size()),
                                            &error);
        if (!img) {
            engine::Debug::LogWarning("The cloud avatar cannot be read: " + error);
            return;
        }
        picture->SetMainTexture(std::make_shared<engine::ui::Texture>(
            engine::ui::Texture{AzureManager::avatarBlobName, img->width, img->height, std::move(img->rgba)}));
    });
}

void SaveSource::Show(int levelValue, int energyValue, int crystalsValue, int coinsValue) {
    const std::pair<engine::ui::ObjectRef<engine::ui::UILabel>*, int> rows[] = {
        {&level, levelValue}, {&energy, energyValue}, {&crystals, crystalsValue}, {&coins, coinsValue}};
    for (const auto& [ref, value] : rows)
        if (auto* label = ref->Get(this)) label->SetText(std::to_string(value));
}

void SaveSource::HookButton() {
    auto* button = selectButton.Get(this);
    if (hooked_ || !button) return;
    hooked_ = true;
    engine::Ref<SaveSource> self(this);
    engine::ui::UIEventListener::Get(button)->onClick.Add([self](engine::GameObject*) {
        if (auto* s = self.Get()) s->OnSelectClicked();
    });
}

void SaveSource::OnSelectClicked() {
    if (!OnSelected.Empty()) OnSelected.Raise();
}

void SaveSource::Describe(engine::Schema<SaveSource>& s) {
    s.Field("avatar", &SaveSource::avatar)
        .Field("level", &SaveSource::level)
        .Field("energy", &SaveSource::energy)
        .Field("crystals", &SaveSource::crystals)
        .Field("coins", &SaveSource::coins)
        .Field("selectButton", &SaveSource::selectButton);
}

QM_COMPONENT(SaveSource, "SaveSource");

// ---- the window

void ReplaceSaveFromServerWithVersionsViewController::Init() {
    QMViewController::Init();
    instance = engine::Ref<ReplaceSaveFromServerWithVersionsViewController>(this);
    auto* device = deviceSource.Get(this);
    auto* server = serverSource.Get(this);
    if (device && PlayerController::IsExists()) device->Init(*PlayerController::Instance()->PlayerInfo());
    if (server) server->Init(ServerVersion);
    // The sources above are refilled at each Init, but the listeners below are added once; adding
    // them twice would open two questions for one click.
    if (hooked_) return;
    hooked_ = true;
    if (device) device->OnSelected.Add(this, &ReplaceSaveFromServerWithVersionsViewController::OnDeviceSelected);
    if (server) server->OnSelected.Add(this, &ReplaceSaveFromServerWithVersionsViewController::OnServerSelected);
    engine::Ref<ReplaceSaveFromServerWithVersionsViewController> self(this);
    OnWindowWasShown.Add([self](ViewController*) {
        if (auto* w = self.Get()) w->StartMonitor();
    });
}

void ReplaceSaveFromServerWithVersionsViewController::Show() {
    InputHelper::HideActivityView();
    QMViewController::Show();
}

void ReplaceSaveFromServerWithVersionsViewController::CloseSingle() {
    QMViewController::CloseSingle();
    StopMonitor();
}

void ReplaceSaveFromServerWithVersionsViewController::OnDestroyed() {
    QMViewController::OnDestroyed();
    // InstancesManager::OnUpdate is not owned by the window, so the subscription has to be removed
    // here too, for a window destroyed without CloseSingle.
    StopMonitor();
    // Another window may have taken over this shared reference in its own Init, so it is cleared
    // only if dead or pointing here.
    if (!instance || instance.Get() == this) instance = {};
}

void ReplaceSaveFromServerWithVersionsViewController::OnServerSelected() { Ask(true); }
void ReplaceSaveFromServerWithVersionsViewController::OnDeviceSelected() { Ask(false); }

void ReplaceSaveFromServerWithVersionsViewController::Ask(bool download) {
    // Without this, KeepOnTop would lift the window over the message box at a later update. Yes
    // leaves the monitor off, and No turns it back on.
    StopMonitor();
    auto info = std::make_shared<MessageBox::Info>();
    info->idMessageText = "ID_Text_AreYouSure";
    info->idFirstButtonText = "ID_Text_Yes";
    info->idSecondButtonText = "ID_Text_No";
    info->UseRedColor = false;
    engine::Ref<ReplaceSaveFromServerWithVersionsViewController> self(this);
    info->OnFirstButtonAction = [self, download](MessageBoxViewController::MessageBoxBag& bag) {
        // The decision is raised before the box closes, and the box is closed even if the window
        // has gone in the meantime.
        if (auto* w = self.Get()) download ? w->OnDownloadClicked() : w->OnContinueClicked();
        if (auto* box = bag.MessageBox.Get()) box->Close();
    };
    info->OnSecondButtonAction = [self](MessageBoxViewController::MessageBoxBag& bag) {
        if (auto* w = self.Get()) w->OnNoClicked(bag);
    };
    confirmation_ = engine::Ref<MessageBoxViewController>(MessageBox::ShowMessageBox(this, info));
}

void ReplaceSaveFromServerWithVersionsViewController::OnNoClicked(MessageBoxViewController::MessageBoxBag& bag) {
    auto* box = bag.MessageBox.Get();
    if (!box) {
        StartMonitor();
        return;
    }
    // The monitor waits for the box to be gone: it would otherwise cover its own question.
    engine::Ref<ReplaceSaveFromServerWithVersionsViewController> self(this);
    box->OnWindowClosed.Add([self](ViewController*) {
        if (auto* w = self.Get()) w->StartMonitor();
    });
    box->Close();
}

void ReplaceSaveFromServerWithVersionsViewController::OnDownloadClicked() {
    // Set before the event is raised, so that listeners already find the flag on.
    DestroyOnLevelEnd = true;
    if (!OnDecisionMade.Empty()) OnDecisionMade.Raise(this, true);
}

void ReplaceSaveFromServerWithVersionsViewController::OnContinueClicked() {
    DestroyOnLevelEnd = true;
    if (!OnDecisionMade.Empty()) OnDecisionMade.Raise(this, false);
}

void ReplaceSaveFromServerWithVersionsViewController::StartMonitor() {
    // The handle doubles as the running flag: a second start is ignored, which keeps a single
    // subscription that StopMonitor can remove.
    if (monitor_) return;
    engine::Ref<ReplaceSaveFromServerWithVersionsViewController> self(this);
    monitor_ = InstancesManager::OnUpdate.Add([self] {
        if (auto* w = self.Get()) w->KeepOnTop();
    });
}

void ReplaceSaveFromServerWithVersionsViewController::StopMonitor() {
    if (!monitor_) return;
    InstancesManager::OnUpdate.Remove(monitor_);
    monitor_ = {};
}

void ReplaceSaveFromServerWithVersionsViewController::KeepOnTop() {
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    if (!wm) return;
    const auto visible = wm->VisibleViews();
    // The first visible view is taken as the topmost. With a list of {other, this} the window
    // raises itself; with {this, other} or an empty list nothing happens.
    if (!visible.empty() && visible.front() != this) BringToTop();
}

void ReplaceSaveFromServerWithVersionsViewController::Describe(
    engine::Schema<ReplaceSaveFromServerWithVersionsViewController>& s) {
    s.Base<QMViewController>()
        .Field("deviceSource", &ReplaceSaveFromServerWithVersionsViewController::deviceSource)
        .Field("serverSource", &ReplaceSaveFromServerWithVersionsViewController::serverSource);
}

QM_COMPONENT(ReplaceSaveFromServerWithVersionsViewController, "ReplaceSaveFromServerWithVersionsViewController");

// ---- the starter

void ReplaceFormServerWithVersionsStarter::SetupModels(ViewController* window) {
    // Init reads ServerVersion to fill the server's side, so the value has to be in place before
    // Init runs. A window of another class is left alone.
    if (auto* w = dynamic_cast<ReplaceSaveFromServerWithVersionsViewController*>(window))
        w->ServerVersion = metadataVersion;
}
