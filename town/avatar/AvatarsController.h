#pragma once
// Every avatar picture a window or a town walker shows for a player: the own pictures (PNG files in the data
// folder), other players' pictures (downloaded from the blob store) and six built-in default pictures. One
// picture per player id, shared by all scene objects that show it; a picture nobody shows any more is let go,
// and every scene change lets go of them all. Main thread only.
//
// Callers pass the object that will show the picture: a picture returned at once is already registered for
// it; none means the callback brings it. When the object goes away, ReleaseAvatarImage, or CleanUpDelayed
// from a window of many pictures (only when IsExists).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/startup/BaseLogicController.h"
#include "ho_ui/windows/PreviewHooks.h"
#include "platform/base/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/widgets/Texture.h"

class AvatarsController : public LogicControllerSingleton<AvatarsController> {
public:
    using TexturePtr = std::shared_ptr<const engine::ui::Texture>;
    static constexpr int kDefaultCount = 6;
    static inline const std::string DefaultLetters = "ABCDEF";
    // Downloaded pictures above these are refused (the default picture is shown instead).
    static constexpr std::size_t kMaxDownloadBytes = std::size_t{1} << 20;
    static constexpr int kMaxDownloadSide = 1024;  // pixels

    // ---- what the online services answer; installed when they are linked in
    // Downloads the blob "avatar.png" of a container; nullopt on any failure.
    using Download = std::function<void(const std::string& container, std::function<void(std::optional<std::string>)>)>;
    static inline Download downloadAvatar;
    // Uploads PNG bytes as the own "avatar.png" (the container is the own id in lower case).
    static inline std::function<void(std::string png)> uploadAvatar;
    // Whether the backend login is active.
    static inline std::function<bool()> logged = [] { return false; };

    // The cache entry of one player id.
    class PlayerAvatar {
    public:
        using Loaded = std::function<void(PlayerAvatar&, bool hasPicture)>;
        PlayerAvatar(AvatarsController& owner, std::string id) : PlayerID(std::move(id)), owner_(&owner) {}

        std::vector<Loaded> OnAvatarLoaded;  // pending callbacks
        std::string PlayerID;

        const TexturePtr& Avatar() const { return avatar_; }
        bool IsDefault() const { return isDefault_; }
        bool Loading() const { return loading_; }
        // Objects showing the picture; one registered twice stands here twice.
        std::size_t Users() const { return referencesKeepers_.size(); }

        // Registers `dst` as a user when there is a picture; the picture or none.
        const TexturePtr& UseImage(engine::Component* dst);
        // One registration of `host` less, then a clean-up of destroyed users.
        void ReleaseImage(const engine::Component* host);
        // Drops pending callbacks and users (all with `force`, else the destroyed ones); with no user left the
        // picture goes.
        void CleanUp(bool force = false);
        void GetImage(Loaded onLoaded) { GetImage(false, std::move(onLoaded)); }
        // Reads the own small file (unless `fromServerOnly`), else downloads; offline the default picture.
        void GetImage(bool fromServerOnly, Loaded onLoaded);
        // The download's answer (none: the default picture); runs the pending callbacks.
        void OnImageLoaded(TexturePtr texture);

    private:
        AvatarsController* owner_;
        TexturePtr avatar_;
        std::vector<engine::Ref<engine::Component>> referencesKeepers_;
        bool isDefault_ = false;
        bool loading_ = false;
    };

    AvatarsController();
    ~AvatarsController() override;

    // The picture at once, or none when it comes through `onLoaded` (or when both ids are empty).
    // `playerFound` tells whether an entry answers for the ids.
    // The answer is the entry's own pointer (valid while the controller lives; copy it to keep the picture).
    const TexturePtr& GetAvatar(const std::string& playerId, const std::string& socialId, engine::Component* target,
                                std::function<void(TexturePtr)> onLoaded, bool& playerFound);
    TexturePtr GetAvatar(const LeaderboardPositionInfo& info, engine::Component* target,
                         std::function<void(TexturePtr)> onLoaded);
    // The own player's picture for `target`.
    TexturePtr GetPlayerAvatar(engine::Component* target);
    // The entry of the id, made when missing.
    PlayerAvatar& GetPlayerAvatar(const std::string& playerId);
    TexturePtr LoadPlayerAvatarFromPlayfab(const std::string& playerId, engine::Component* target,
                                           std::function<void(TexturePtr)> onLoaded, bool& playerFound);
    // Uploads the own small picture when online and logged in; the outcome is not awaited.
    void SaveAvatar();
    void ReleaseAvatarImage(const engine::Component* host);
    // A clean-up one frame later; calls within one frame give one clean-up.
    void CleanUpDelayed();
    void CleanUp(bool force = false);

    // New textures of the own main and small picture files; none without the record or file (logged).
    static std::shared_ptr<engine::ui::Texture> LoadMainAvatarTexture();
    static std::shared_ptr<engine::ui::Texture> LoadSmallAvatarTexture();

    // The index among the default pictures that an id always gets.
    static int DefaultIndex(const std::string& playerId);
    // The container that names the id's blob: lower case, [a-z0-9-], 3 to 63 characters; nullopt otherwise.
    static std::optional<std::string> ContainerOf(const std::string& playerId);
    // The decoded picture of downloaded bytes; none when too big, too large or not a PNG (logged).
    static TexturePtr DecodeDownloaded(const std::string& bytes, const std::string& playerId);

    const TexturePtr& DefaultAvatar(int index) const { return defaultAvatars_[std::size_t(index)]; }
    std::size_t EntryCount() const { return playerAvatars_.size(); }
    // The entry of the id, or null (no entry made).
    PlayerAvatar* FindEntry(const std::string& playerId) const;
    int CleanUpCallID() const { return cleanupCallID_; }

protected:
    void InternalDispose() override;

private:
    void OnLevelEnding();
    void LoadDefaults();

    std::vector<std::unique_ptr<PlayerAvatar>> playerAvatars_;  // entries are never removed
    std::unordered_map<std::string, PlayerAvatar*> byId_;
    std::vector<TexturePtr> defaultAvatars_;
    int cleanupCallID_ = -1;
    bool levelHooked_ = false;
    // Tells downloads that answer after a dispose that their entry is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
