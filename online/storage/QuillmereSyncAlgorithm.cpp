// The decision and the upload of the game's save synchronisation (declared with the save in core/save).
#include "core/save/QuillmereSyncAlgorithm.h"

#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "core/state/QuillmereCGS.h"
#include "gui/common/MessageBox.h"
#include "online/storage/AzureManager.h"
#include "online/storage/MetadataVersion.h"
#include "platform/base/Log.h"
#include "platform/services/SystemServices.h"
#include "player/PlayerInfoModel.h"
#include "store/AdsSettingsModel.h"

namespace {
std::string EntriesText(const QuillmereSyncAlgorithm::Metadata& m) {
    std::string out;
    for (const auto& [k, v] : m) out += " " + k + "=" + v;
    return out;
}
}  // namespace

// Builds the version entries of the save on this device from its PlayerInfoModel. Without a source
// save, or with one that holds no such model, the result is an empty map, and both the comparison
// and the upload work with that.
QuillmereSyncAlgorithm::Metadata QuillmereSyncAlgorithm::DeviceMetadata() const {
    auto info = sourceSave ? sourceSave->GetModel<PlayerInfoModel>(PlayerInfoModel::Path) : nullptr;
    return info ? MetadataVersion(*info).GetParameters() : Metadata{};
}

// True when each value is a decimal number. An empty map passes, since no value fails the test.
bool QuillmereSyncAlgorithm::Readable(const Metadata& m) {
    for (const auto& [k, v] : m)
        if (!MetadataVersion::IsDecimal(v)) return false;
    return true;
}

// Asks for the server's version and leaves the decision to OnVersionWasRetrievedFromAzure. The
// callback holds a shared pointer to the algorithm, so the object outlives the request; it must
// itself be owned by a shared pointer, or shared_from_this throws.
void QuillmereSyncAlgorithm::Sync() {
    auto* storage = AzureManager::Instance();
    if (!storage) {
        OnSaved(false);
        return;
    }
    auto self = std::static_pointer_cast<QuillmereSyncAlgorithm>(shared_from_this());
    storage->GetSaveVersion([self](std::optional<Metadata> m) { self->OnVersionWasRetrievedFromAzure(std::move(m)); });
}

// Picks one outcome from the server's version. Device XP 500 against server 300 uploads unless
// Compare finds the versions equal; device 300 against server 500 downloads, provided the server's
// format is not above this game's. Subclasses override this to change what happens to the answer.
void QuillmereSyncAlgorithm::OnVersionWasRetrievedFromAzure(std::optional<Metadata> metadata) {
    if (!metadata) {
        OnSaved(false);
        return;
    }
    const MetadataVersion server(metadata);
    // This test comes before Readable, so a server version that lacks its format or XP is replaced
    // by an upload, whatever its other values look like.
    if (!server.HasFormat() || !server.HasXP()) {
        SendSaveToAzure();
        return;
    }
    // The XP values below are compared only once each server value is known to be a number.
    if (!Readable(*metadata)) {
        engine::Debug::LogError("Save version retrieved with a value that is not a number:" + EntriesText(*metadata) +
                                "; nothing is sent");
        OnSaved(false);
        return;
    }
    const MetadataVersion device(DeviceMetadata());
    const int serverXp = server.GetValue(MetadataVersion::xp), deviceXp = device.GetValue(MetadataVersion::xp);
    engine::Debug::Log("Save version retrieved:" + std::to_string(serverXp) +
                       ", local version:" + std::to_string(deviceXp));
    // Equal XP lands here too: 500 against 500 ends at once when Compare accepts the server's
    // entries, and uploads the device save when it does not.
    if (deviceXp >= serverXp) {
        if (device.Compare(*metadata))
            OnSaved(true);
        else
            SendSaveToAzure();
        return;
    }
    if (server.GetValue(MetadataVersion::format) > QuillmereCGS::Version) {
        ShowIncompatibleFormatMessage();
        return;
    }
    // Taken silently: the running game is not reloaded.
    auto* storage = AzureManager::Instance();
    if (!storage) {
        OnSaved(false);
        return;
    }
    // The captured self only keeps the object alive until the answer; the call itself goes through
    // this.
    auto self = shared_from_this();
    storage->GetSave([self, this](bool res) { OnSaved(res); });
}

// The upload that ends the synchronisation: its result goes to OnSaved. The overload with a
// callback reports to its caller alone.
void QuillmereSyncAlgorithm::SendSaveToAzure() {
    auto self = shared_from_this();
    SendSaveToAzure([self, this](bool res) { OnSaved(res); });
}

void QuillmereSyncAlgorithm::SendSaveToAzure(std::function<void(bool)> onComplete) {
    // The archive holds the game as it is now.
    const bool shouldSave = InstancesManager::ShouldSave;
    // The flag is raised just for this save and then put back to its earlier value, so a run that
    // had saving turned off has it off again afterwards. Without a container or a players manager
    // no fresh save is made and the upload goes on.
    InstancesManager::ShouldSave = true;
    if (InstancesManager::Container() && InstancesManager::PlayersManager()) InstancesManager::Save(false);
    InstancesManager::ShouldSave = shouldSave;
    auto* storage = AzureManager::Instance();
    if (!storage) {
        OnSaveWasSentToAzure(false, onComplete);
        return;
    }
    auto self = std::static_pointer_cast<QuillmereSyncAlgorithm>(shared_from_this());
    // Read after the save step above, so the entries describe the state that step leaves.
    const Metadata metadata = DeviceMetadata();
    engine::Debug::Log("Sending version to azure:" + EntriesText(metadata));
    // The version goes on the Put itself: an archive is never stored without it.
    storage->SendSave([self, onComplete](bool res) { self->OnSaveWasSentToAzure(res, onComplete); }, metadata);
}

// Common end of an upload, reached with false when there is no storage. The callback may be empty.
void QuillmereSyncAlgorithm::OnSaveWasSentToAzure(bool res, const std::function<void(bool)>& onComplete) {
    engine::Debug::Log(res ? "Save was sent to azure" : "Failed to send save to azure");
    if (onComplete) onComplete(res);
}

// Sends the version entries alone, without an archive. The callback goes straight to the storage,
// so the result is not logged here; with no storage it is called at once with false.
void QuillmereSyncAlgorithm::SendSaveVersionToAzure(std::function<void(bool)> onComplete) {
    auto* storage = AzureManager::Instance();
    if (!storage) {
        if (onComplete) onComplete(false);
        return;
    }
    storage->SendSaveVersion(DeviceMetadata(), std::move(onComplete));
}

// Tells the player and ends the synchronisation with false straight away, without waiting for the
// button.
void QuillmereSyncAlgorithm::ShowIncompatibleFormatMessage() {
    engine::Debug::LogWarning("The cloud save is of a newer format than this game reads; it is left alone");
    auto info = std::make_shared<MessageBox::Info>();
    info->idMessageText = "ID_Text_Message_SaveFormatUnsupported";
    info->idFirstButtonText = "ID_Text_Update";
    info->ignoreTimeScale = true;
    // The button can be pressed long after OnSaved has run, so the action holds its own reference
    // to the algorithm.
    auto self = std::static_pointer_cast<QuillmereSyncAlgorithm>(shared_from_this());
    info->OnFirstButtonAction = [self](MessageBoxViewController::MessageBoxBag& bag) {
        self->OnUpdateClicked();
        if (auto* box = bag.MessageBox.Get()) box->Close();
    };
    // Early in the start-up there may be no windows manager; the message is then skipped and the
    // synchronisation still ends below.
    if (InstancesManager::Container() && InstancesManager::WindowsManager()) MessageBox::ShowMessageBox(nullptr, info);
    // The server save is never written over by this run's older format; waits for the end still end.
    OnSaved(false);
}

void QuillmereSyncAlgorithm::OnUpdateClicked() {
    engine::services::SystemServices::OpenURL(AdsSettingsModel::GooglePlayReviewLink());
}
