#pragma once
// The game's only client of the cloud blob store: the player's save archive "game.zip" with its version
// metadata, the avatar picture "avatar.png", the promo codes (shared container "promocodes") and the guild
// chats (shared container "chat"). The player's own container is named by the backend id in lower case.
//
// A persistent scene object ("AzureManager", kept across scene changes) hosts every request as a routine:
// it asks the backend's "GetStorageToken" for a short-lived token of the container (or shared blob), builds
// the request with the blob client, waits for the answer frame by frame and calls back once on the main
// thread. Failures answer false, nullopt or -1; nothing is retried. Without a backend login every request
// answers as "no answer".
//
// Sections: the manager; the save; avatars; promo codes; chats; other blobs.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"
#include "platform/services/BlobClient.h"

class AzureManager : public SceneBehaviourEx {
public:
    using Metadata = std::map<std::string, std::string>;
    using OnBool = std::function<void(bool)>;
    // nullopt: no usable answer (none, or a status other than 200 and 404).
    using OnMetadata = std::function<void(std::optional<Metadata>)>;
    using OnText = std::function<void(std::optional<std::string>)>;

    static inline engine::Ref<AzureManager> instance;
    static inline const std::string saveBlobName = "game.zip";
    static inline const std::string avatarBlobName = "avatar.png";
    static inline const std::string promoCodeContainerName = "promocodes";
    static inline const std::string chatContainerName = "chat";
    // The storage account's name, a deployment setting.
    static inline std::string accountName = "quillmere";
    // The save entry an archive must hold, and the most bytes it may unpack to.
    static inline const std::string saveEntryName = "game.sav";
    static constexpr std::int64_t kMaxSaveBytes = std::int64_t{64} << 20;

    // ---- the manager
    // The one manager, made with its persistent object on first use; null outside a running application.
    static AzureManager* Instance();
    void Init();
    // The backend id in lower case; "" before a login.
    std::string playerContainerName() const;
    std::string saveBlobPath() const { return playerContainerName() + "/" + saveBlobName; }

    // True when created or already there (409).
    void CreateContainer(const std::string& containerName, OnBool onComplete);

    // ---- the save
    // Creates the player's container, then uploads the save with `metadata` on the Put itself.
    void SendSave(OnBool onComplete, Metadata metadata = {});
    // False without a save file (nothing sent), when zipping fails, or when the Put is not answered 201.
    void SendSave(const std::string& containerName, OnBool onComplete, Metadata metadata = {});
    // Writes a new archive at `path` holding the save file at its root; false (logged, no archive left) on
    // failure. Waits first for an asynchronous save being written.
    bool Zip(const std::string& path);
    void GetSave(OnBool onComplete);
    // Downloads the archive and replaces "game.sav" by its entry once that entry loads; on any failure the
    // old file stays and the answer is false.
    void GetSave(const std::string& containerName, OnBool onComplete);
    // What GetSave does with an answer (tests hand it answers directly).
    bool OnSaveRetrieved(const engine::services::BlobAnswer& response);
    // 200: the map; 404: an empty map (never uploaded); anything else: nullopt.
    void GetSaveVersion(OnMetadata onComplete);
    void SendSaveVersion(Metadata metadata, OnBool onComplete);

    // ---- avatars (PNG bytes)
    void GetAvatar(const std::string& containerName, OnText onComplete);
    // Into the player's container, created first.
    void SendAvatar(std::string png, OnBool onComplete);
    void SendAvatar(const std::string& containerName, std::string png, OnBool onComplete);

    // ---- promo codes
    // One code as read: its text, the metadata and ETag of that same version (one Get Blob).
    struct PromoCodeBlob {
        Metadata metadata;
        std::string text;
        std::string etag;
    };
    // Creates or replaces a code, text and counts in one Put, with the developer token (a server that gives
    // none answers false). False too for a name that is not a plain code.
    void SendPromoCode(const std::string& codeName, const std::string& codeData, Metadata metadata, OnBool onComplete);
    // (the HTTP status, the code on 200): nullopt when it is missing (404), unreadable, or the name is not a
    // plain code (status 0).
    void GetPromoCode(const std::string& codeName,
                      std::function<void(int status, std::optional<PromoCodeBlob>)> onComplete);
    // Both write only while the code is still at `etag` (If-Match; "" unconditional) and answer the HTTP
    // status: 202 deleted, 200 written, 412 the code changed meanwhile, 404 it is gone, 0 no answer.
    void DeletePromoCode(const std::string& codeName, const std::string& etag, std::function<void(int)> onComplete);
    void UpdatePromoCode(const std::string& codeName, Metadata metadata, const std::string& etag,
                         std::function<void(int)> onComplete);

    // ---- chats
    // Puts the chat with its "version" on the Put itself.
    void SendChat(const std::string& guildID, const std::string& message, int version);
    // -1 when the entry is missing, not a number, or no metadata could be read.
    void GetChatVersion(const std::string& guildID, std::function<void(int)> onComplete);
    void GetChat(const std::string& guildID, OnText onComplete);

    // ---- other blobs
    void SendText(const std::string& data, const std::string& fileName);

    // Requests sent and not yet answered.
    int Pending() const { return pending_; }

    static void ResetForTests();

protected:
    void OnDestroyed() override;

private:
    struct Scope {
        std::string container;
        std::string blob;        // "" for the player's own container
        bool create = false;     // the request creates the container: its token is the creation token
        bool developer = false;  // the promo codes' container-wide token of the developer tools
    };
    using Build = std::function<std::unique_ptr<engine::net::HttpRequest>(const engine::services::BlobClient&,
                                                                          const std::string& token)>;
    using Done = std::function<void(const engine::services::BlobAnswer&)>;
    // Token, request, answer: one routine on this object.
    void Request(Scope scope, Build build, Done done);
    engine::Routine RunRequest(Scope scope, Build build, Done done);
    // A unique file beside the save for an archive in flight.
    static std::string TemporaryArchive(const std::string& purpose);
    static std::string Lower(std::string s);
    static bool PlainPromoCode(const std::string& codeName);

    struct CachedToken {
        std::string token, createToken;
        std::int64_t expiresUtc = 0;
    };
    std::map<std::string, CachedToken> tokens_;
    int pending_ = 0;
};
