#pragma once
// The save choice window ("ReplaceSave"/"ReplaceSaveFromServerWithVersionsWindow"): the device save and the
// cloud save side by side (avatar, level, energy, crystals, coins). A panel's select button asks "Are you
// sure?" in a message box above the window; "Yes" reports the choice through OnDecisionMade (true: take the
// server save) and leaves the closing to the synchronisation, "No" returns to the choice.
//
// While it exists the window is the pending choice (Instance()): the start-up stops waiting for the
// synchronisation and no new one starts. It keeps itself above every other window (checked each frame, except
// while its confirmation box is open), and the back key does nothing: the player must choose.
#include <memory>

#include "core/scripts/SceneBehaviourEx.h"
#include "gui/common/MessageBoxViewController.h"
#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "online/storage/MetadataVersion.h"
#include "platform/base/Event.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UITexture.h"

class PlayerInfoModel;

// One save's panel.
class SaveSource : public SceneBehaviourEx {
public:
    engine::Event<> OnSelected;
    engine::ui::ObjectRef<engine::ui::UITexture> avatar;
    engine::ui::ObjectRef<engine::ui::UILabel> level, energy, crystals, coins;
    engine::ui::ObjectRef<engine::GameObject> selectButton;  // a click is OnSelectClicked

    // The device save: the live profile and the player's current avatar picture.
    void Init(PlayerInfoModel& playerInfo);
    // The server save: its metadata (0 for a missing entry) and the avatar picture of the blob store.
    void Init(const QuillmereSyncAlgorithm::MetadataVersion& version);
    void OnSelectClicked();

    static void Describe(engine::Schema<SaveSource>& s);

private:
    void Show(int levelValue, int energyValue, int crystalsValue, int coinsValue);
    void HookButton();
    bool hooked_ = false;
};

class ReplaceSaveFromServerWithVersionsViewController : public QMViewController {
public:
    static inline const std::string Group = "ReplaceSave";
    static inline const std::string Name = "ReplaceSaveFromServerWithVersionsWindow";

    engine::Event<ReplaceSaveFromServerWithVersionsViewController*, bool> OnDecisionMade;
    engine::ui::ObjectRef<SaveSource> deviceSource, serverSource;
    QuillmereSyncAlgorithm::MetadataVersion ServerVersion;

    // The window while it exists; null otherwise.
    static ReplaceSaveFromServerWithVersionsViewController* Instance() { return instance.Get(); }

    void Init() override;
    void Show() override;
    void OnBackButton() override {}
    void CloseSingle() override;

    void OnServerSelected();
    void OnDeviceSelected();
    void OnNoClicked(MessageBoxViewController::MessageBoxBag& bag);
    void OnDownloadClicked();
    void OnContinueClicked();
    // The confirmation box while it is open.
    MessageBoxViewController* Confirmation() const { return confirmation_.Get(); }
    bool MonitorRunning() const { return monitor_.id != 0; }

    static void Describe(engine::Schema<ReplaceSaveFromServerWithVersionsViewController>& s);

protected:
    void OnDestroyed() override;

private:
    static inline engine::Ref<ReplaceSaveFromServerWithVersionsViewController> instance;
    void Ask(bool download);
    void StartMonitor();
    void StopMonitor();
    void KeepOnTop();
    engine::Connection monitor_{};
    engine::Ref<MessageBoxViewController> confirmation_;
    bool hooked_ = false;
};

class ReplaceFormServerWithVersionsStarter : public IWindowStarter {
public:
    explicit ReplaceFormServerWithVersionsStarter(QuillmereSyncAlgorithm::MetadataVersion version)
        : metadataVersion(std::move(version)) {}
    std::string GetGroup() const override { return ReplaceSaveFromServerWithVersionsViewController::Group; }
    std::string GetName() const override { return ReplaceSaveFromServerWithVersionsViewController::Name; }
    void SetupModels(ViewController* window) override;

    QuillmereSyncAlgorithm::MetadataVersion metadataVersion;
};
