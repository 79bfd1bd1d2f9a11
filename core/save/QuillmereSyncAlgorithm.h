#pragma once
// The game's save synchronisation with the cloud blob store. Here: what it keeps in the save itself (the
// record "SaveVersion" in the generic data) and its interface; the decision, the upload and the version
// metadata (MetadataVersion) live with the blob store in online/storage/, which the game links.
//
// One object serves one synchronisation: Sync reads the server's version metadata and
// OnVersionWasRetrievedFromAzure decides: upload the device save, leave both, download the server save
// (this base, silently) or refuse a server save of a newer format (a message; the end is still reported).
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/save/SyncAlgorithm.h"
#include "platform/serial/Serial.h"

class QuillmereSyncAlgorithm : public SyncAlgorithm {
public:
    static inline const std::string VersionTag = "SaveVersion";
    // Set, the next upload goes ahead whatever the server holds; the load queue clears it at every start.
    static inline bool ForceReplaceOnServer = false;

    class VersionInfo {
    public:
        int FormatVersion = 5;
        int SyncVersion = 0;
        std::string ToString() const { return std::to_string(SyncVersion); }
        static void Describe(engine::Schema<VersionInfo>& s);
    };
    class MetadataVersion;  // online/storage/MetadataVersion.h
    using Metadata = std::map<std::string, std::string>;

    QuillmereSyncAlgorithm() = default;
    explicit QuillmereSyncAlgorithm(std::string uid) { userID = std::move(uid); }
    using SyncAlgorithm::SyncAlgorithm;

    // Reads the server's version metadata; the answer goes to OnVersionWasRetrievedFromAzure.
    void Sync() override;
    // The decision. nullopt: the storage gave no usable answer.
    virtual void OnVersionWasRetrievedFromAzure(std::optional<Metadata> metadata);

    // Saves the game, then uploads the archive with its version metadata; OnSaved (or onComplete) gets the
    // result.
    void SendSaveToAzure();
    void SendSaveToAzure(std::function<void(bool)> onComplete);
    void OnSaveWasSentToAzure(bool res, const std::function<void(bool)>& onComplete);
    void SendSaveVersionToAzure(std::function<void(bool)> onComplete);
    // The message for a server save of a newer format: the store page or nothing; the end is reported false.
    void ShowIncompatibleFormatMessage();
    void OnUpdateClicked();

protected:
    // The device's version metadata, from the profile of the state being synchronised.
    Metadata DeviceMetadata() const;
    // Whether every value of `m` is a decimal integer (an unreadable answer otherwise).
    static bool Readable(const Metadata& m);
};
