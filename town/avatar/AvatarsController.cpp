/*
 * Keeps one entry per player id with that player's avatar picture and hands it to components: from
 * memory, from the own picture file, by download or as a default picture. GetAvatar answers at
 * once when the picture is held; otherwise the entry's GetImage fetches it and runs the waiting
 * callbacks. Each entry lists the components that use its picture and lets the picture go when a
 * clean-up finds none left. The end of a level and disposal empty the entries by force. The
 * controller also uploads the player's small picture.
 */
#include "town/avatar/AvatarsController.h"

#include <cerrno>
#include <cstdlib>

#include "content/bundles/LoadableResources.h"
#include "core/startup/LevelsManager.h"
#include "core/startup/Platformer.h"
#include "core/text/Extensions.h"
#include "ho/launch/LaunchHooks.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/image/Png.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/widgets/UITexture.h"
#include "player/PlayerController.h"
#include "town/avatar/AvatarImageData.h"

namespace {

std::string OwnBackendId() { return LaunchHooks::backendPlayerId ? LaunchHooks::backendPlayerId() : std::string(); }

std::string TrimmedId(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

// The whole text as a signed 64-bit number of the base; sixteen hexadecimal digits read as two's complement.
std::optional<std::int64_t> AvatarParseWhole(const std::string& raw, int base) {
    const std::string text = TrimmedId(raw);
    if (text.empty()) return std::nullopt;
    if (base == 16) {
        if (text.size() > 16 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return std::nullopt;
        // Sixteen digits are 64 bits, so strtoull cannot overflow here. "FFFFFFFFFFFFFFFF" reads
        // as -1, the very value DefaultIndex takes for no number.
        return static_cast<std::int64_t>(std::strtoull(text.c_str(), nullptr, 16));
    }
    std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (i == text.size() || text.find_first_not_of("0123456789", i) != std::string::npos) return std::nullopt;
    // On overflow strtoll returns a limit that is also a valid number, and only errno tells the
    // two apart. It has to be cleared first because a successful call leaves it as it was.
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return std::nullopt;
    return v;
}

std::shared_ptr<engine::ui::Texture> AvatarFileTexture(const AvatarImageData* record, const std::string& name,
                                                       const std::string& failure) {
    if (!record) return nullptr;
    const std::string path = record->Path();
    std::string error;
    auto img = engine::image::LoadPng(path, &error);
    if (!img) {
        engine::Debug::LogError(failure + path + ":" + error);
        return nullptr;
    }
    return std::make_shared<engine::ui::Texture>(
        engine::ui::Texture{name, img->width, img->height, std::move(img->rgba)});
}

template <class T>
std::shared_ptr<T> OwnAvatarRecord() {
    if (!PlayerController::IsExists()) return nullptr;
    return PlayerController::Instance()->PlayerInfo()->GetDynamicModelData<T>(T::DataTypeName);
}

}  // namespace

// ---- the entry

const AvatarsController::TexturePtr& AvatarsController::PlayerAvatar::UseImage(engine::Component* dst) {
    // Each call adds one reference, so a component that asked twice is listed twice, and
    // ReleaseImage takes away one at a time. Nothing is listed while no picture is held.
    if (avatar_ && dst) referencesKeepers_.emplace_back(dst);
    return avatar_;
}

void AvatarsController::PlayerAvatar::ReleaseImage(const engine::Component* host) {
    // A null host would match a reference whose component is already destroyed.
    if (!host) return;
    const auto it = std::find_if(referencesKeepers_.begin(), referencesKeepers_.end(),
                                 [host](const engine::Ref<engine::Component>& r) { return r.Get() == host; });
    if (it == referencesKeepers_.end()) return;
    referencesKeepers_.erase(it);
    CleanUp(false);
}

// Callbacks still waiting are dropped in either case. Without force only references to destroyed
// components go, and the picture stays while a living one is listed; with force the entry forgets
// all its users. The entry itself stays, so a running download still finds it.
void AvatarsController::PlayerAvatar::CleanUp(bool force) {
    OnAvatarLoaded.clear();
    if (force)
        referencesKeepers_.clear();
    else
        std::erase_if(referencesKeepers_, [](const engine::Ref<engine::Component>& r) { return !r; });
    if (avatar_ && referencesKeepers_.empty()) {
        // A default picture is shared: only the entry's hold on it goes.
        avatar_.reset();
        isDefault_ = false;
    }
}

void AvatarsController::PlayerAvatar::GetImage(bool fromServerOnly, Loaded onLoaded) {
    if (!fromServerOnly && !avatar_ && !PlayerID.empty() && PlayerID == OwnBackendId())
        avatar_ = LoadSmallAvatarTexture();
    // Queued before the checks, so that each way out below either answers it or leaves it for the
    // running download.
    if (onLoaded) OnAvatarLoaded.push_back(std::move(onLoaded));
    if (!Extensions::CheckInternet()) {
        // Offline even the own picture read just now gives way to the default one.
        OnImageLoaded(nullptr);
        return;
    }
    // A second request during a download just waits in the list, so the same picture is not
    // fetched twice.
    if (loading_) return;
    if (avatar_) {
        // The list is taken over before the calls, because a callback may ask again and add to
        // OnAvatarLoaded while the loop runs.
        auto pending = std::move(OnAvatarLoaded);
        OnAvatarLoaded.clear();
        for (auto& f : pending) f(*this, true);
        return;
    }
    const auto container = ContainerOf(PlayerID);
    if (!container || !downloadAvatar) {
        if (!container)
            engine::Debug::LogWarning("Avatar: \"" + PlayerID + "\" names no blob container; default picture");
        OnImageLoaded(nullptr);
        return;
    }
    // Set before the call: if downloadAvatar answers at once, OnImageLoaded has already cleared
    // the flag when it returns.
    loading_ = true;
    std::weak_ptr<bool> alive = owner_->alive_;
    const std::string id = PlayerID;
    PlayerAvatar* self = this;
    downloadAvatar(*container, [alive, self, id](std::optional<std::string> bytes) {
        if (alive.expired()) return;  // the controller was disposed meanwhile
        self->OnImageLoaded(bytes ? DecodeDownloaded(*bytes, id) : nullptr);
    });
}

void AvatarsController::PlayerAvatar::OnImageLoaded(TexturePtr texture) {
    avatar_ = std::move(texture);
    isDefault_ = false;
    if (!avatar_) {
        // The index depends on the id alone, so a player keeps the same default picture. If that
        // one could not be loaded either, avatar_ stays null and the callbacks get false.
        avatar_ = owner_->DefaultAvatar(DefaultIndex(PlayerID));
        isDefault_ = true;
    }
    loading_ = false;
    auto pending = std::move(OnAvatarLoaded);
    OnAvatarLoaded.clear();
    const bool has = avatar_ != nullptr;
    for (auto& f : pending) f(*this, has);
}

// ---- the controller

AvatarsController::AvatarsController() {
    LoadDefaults();
    LevelsManager::OnLevelEnding.Add(this, &AvatarsController::OnLevelEnding);
    levelHooked_ = true;
}

AvatarsController::~AvatarsController() {
    // InternalDispose may have removed the handler already; levelHooked_ keeps it from being
    // removed twice.
    if (levelHooked_) LevelsManager::OnLevelEnding.Remove(this, &AvatarsController::OnLevelEnding);
}

void AvatarsController::LoadDefaults() {
    const std::string suffix = Platformer::CurRetinaSuffix();
    defaultAvatars_.clear();
    for (char letter : DefaultLetters) {
        const std::string resource = LoadableResources::DefaultAvatars + letter + suffix;
        std::string error;
        auto img = engine::image::LoadPng(engine::Paths::ResourcesPath() + "/" + resource + ".png", &error);
        if (!img) {
            engine::Debug::LogError("Avatar: the default picture " + resource + " could not be loaded: " + error);
            // A failed picture keeps its place as null, so that the ones after it keep their
            // index.
            defaultAvatars_.push_back(nullptr);
            continue;
        }
        defaultAvatars_.push_back(std::make_shared<const engine::ui::Texture>(
            engine::ui::Texture{resource, img->width, img->height, std::move(img->rgba)}));
    }
}

void AvatarsController::InternalDispose() {
    CleanUp(true);
    if (levelHooked_) LevelsManager::OnLevelEnding.Remove(this, &AvatarsController::OnLevelEnding);
    levelHooked_ = false;
    *alive_ = false;
    // Downloads under way hold only a weak pointer to alive_; letting go of it here makes their
    // late answers return without touching the entries.
    alive_.reset();
    DropInstance();
}

void AvatarsController::OnLevelEnding() { CleanUp(true); }

int AvatarsController::DefaultIndex(const std::string& playerId) {
    // The id is read as hexadecimal, then as decimal, then by its first six characters as decimal,
    // and otherwise counts as 0. "1A" gives 26, "-12" is refused as hexadecimal and gives decimal
    // -12, and "123456-xyz" gives 123456. -1 stands for no number, so an id that really reads as
    // -1 also moves on to the next step.
    std::int64_t n = AvatarParseWhole(playerId, 16).value_or(-1);
    if (n == -1) n = AvatarParseWhole(playerId, 10).value_or(-1);
    if (n == -1) n = playerId.size() >= 6 ? AvatarParseWhole(playerId.substr(0, 6), 10).value_or(0) : 0;
    // The remainder takes the sign of n in C++, so the sign is dropped to give an index from 0 to
    // kDefaultCount - 1.
    const std::int64_t r = n % kDefaultCount;
    return static_cast<int>(r < 0 ? -r : r);
}

std::optional<std::string> AvatarsController::ContainerOf(const std::string& playerId) {
    std::string name = playerId;
    // Capitals become small letters before the check, so "AB12" gives "ab12". An id of two
    // characters or with an underscore gives no container, and GetImage then falls back to the
    // default picture.
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.size() < 3 || name.size() > 63 ||
        name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string::npos)
        return std::nullopt;
    return name;
}

AvatarsController::TexturePtr AvatarsController::DecodeDownloaded(const std::string& bytes, const std::string& id) {
    // The byte limit is checked before decoding and the side limit after it, when the size is
    // known. Each failure returns null, which OnImageLoaded turns into the default picture.
    if (bytes.size() > kMaxDownloadBytes) {
        engine::Debug::LogError("Avatar of " + id + ": " + std::to_string(bytes.size()) +
                                " bytes is above the limit; default picture");
        return nullptr;
    }
    std::string error;
    auto img = engine::image::DecodePng(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &error);
    if (!img) {
        engine::Debug::LogError("Avatar of " + id + " does not decode: " + error + "; default picture");
        return nullptr;
    }
    if (img->width > kMaxDownloadSide || img->height > kMaxDownloadSide) {
        engine::Debug::LogError("Avatar of " + id + " is " + std::to_string(img->width) + " x " +
                                std::to_string(img->height) + " pixels, above the limit; default picture");
        return nullptr;
    }
    return std::make_shared<const engine::ui::Texture>(
        engine::ui::Texture{"Avatar_" + id, img->width, img->height, std::move(img->rgba)});
}

AvatarsController::PlayerAvatar* AvatarsController::FindEntry(const std::string& playerId) const {
    const auto it = byId_.find(playerId);
    return it == byId_.end() ? nullptr : it->second;
}

AvatarsController::PlayerAvatar& AvatarsController::GetPlayerAvatar(const std::string& playerId) {
    if (auto* found = FindEntry(playerId)) return *found;
    // The list owns the entries through unique pointers, so the raw pointers in byId_ and in
    // running downloads stay valid when the vector grows.
    playerAvatars_.push_back(std::make_unique<PlayerAvatar>(*this, playerId));
    byId_[playerId] = playerAvatars_.back().get();
    return *playerAvatars_.back();
}

const AvatarsController::TexturePtr& AvatarsController::GetAvatar(const std::string& playerId,
                                                                  const std::string& socialId,
                                                                  engine::Component* target,
                                                                  std::function<void(TexturePtr)> onLoaded,
                                                                  bool& playerFound) {
    static const TexturePtr none;
    playerFound = false;
    // Social-network pictures come with a social login, which this game does not offer: the backend id answers.
    if (playerId.empty()) return none;
    // A held picture is the usual answer: no callback is moved for it.
    if (auto* entry = FindEntry(playerId); entry && entry->Avatar()) {
        playerFound = true;
        return entry->UseImage(target);
    }
    // Not held yet: it comes through the callback.
    LoadPlayerAvatarFromPlayfab(playerId, target, std::move(onLoaded), playerFound);
    return none;
}

AvatarsController::TexturePtr AvatarsController::GetAvatar(const LeaderboardPositionInfo& info,
                                                           engine::Component* target,
                                                           std::function<void(TexturePtr)> onLoaded) {
    bool found = false;
    return GetAvatar(info.PlayFabId, info.FacebookID, target, std::move(onLoaded), found);
}

// Passes no callback: a call that first has to fetch the picture returns null, and a later call
// can find it held.
AvatarsController::TexturePtr AvatarsController::GetPlayerAvatar(engine::Component* target) {
    bool found = false;
    return GetAvatar(OwnBackendId(), "", target, nullptr, found);
}

AvatarsController::TexturePtr AvatarsController::LoadPlayerAvatarFromPlayfab(const std::string& playerId,
                                                                             engine::Component* target,
                                                                             std::function<void(TexturePtr)> onLoaded,
                                                                             bool& playerFound) {
    PlayerAvatar& entry = GetPlayerAvatar(playerId);
    playerFound = true;
    if (entry.Avatar()) return entry.UseImage(target);
    engine::Ref<engine::Component> to(target);
    const bool hasTarget = target != nullptr;
    // The callback may run inside this call, for instance with the own picture from disk, yet the
    // return value is null then too. Exceptions stop here, so one failing callback does not keep
    // the others in the list from running.
    entry.GetImage([onLoaded = std::move(onLoaded), to, hasTarget](PlayerAvatar& e, bool) {
        if (!onLoaded) return;
        try {
            // A target destroyed meanwhile is not registered (it would hold the picture for nobody).
            TexturePtr picture = hasTarget ? (to ? e.UseImage(to.Get()) : e.Avatar()) : e.Avatar();
            onLoaded(std::move(picture));
        } catch (const std::exception& ex) {
            engine::Debug::LogWarning(std::string("Avatar: a picture's callback failed: ") + ex.what());
        } catch (...) {
            engine::Debug::LogWarning("Avatar: a picture's callback failed");
        }
    });
    return nullptr;
}

void AvatarsController::SaveAvatar() {
    // Without a connection, a login or either hook nothing is uploaded, and nothing is logged.
    if (!Extensions::CheckInternet() || !logged || !logged() || !uploadAvatar) return;
    const auto small = LoadSmallAvatarTexture();
    if (!small) return;
    std::string error;
    std::vector<std::uint8_t> png;
    if (!engine::image::EncodePng(engine::image::Image{small->width, small->height, small->rgba}, png, &error)) {
        engine::Debug::LogError("Avatar: the small picture could not be encoded: " + error);
        return;
    }
    uploadAvatar(std::string(png.begin(), png.end()));
}

void AvatarsController::ReleaseAvatarImage(const engine::Component* host) {
    for (auto& e : playerAvatars_) e->ReleaseImage(host);
}

void AvatarsController::CleanUpDelayed() {
    // A new request replaces the one still waiting, so a burst of requests ends in one clean-up.
    // The controller may be gone when the call comes, hence the IsExists test.
    if (cleanupCallID_ != -1) engine::TweenEngine::cancel(cleanupCallID_);
    cleanupCallID_ = engine::TweenEngine::delayedCall(
                         [] {
                             if (IsExists()) Instance()->CleanUp(false);
                         },
                         1)
                         .uniqueId();
}

void AvatarsController::CleanUp(bool force) {
    for (auto& e : playerAvatars_) e->CleanUp(force);
    cleanupCallID_ = -1;
}

std::shared_ptr<engine::ui::Texture> AvatarsController::LoadMainAvatarTexture() {
    return AvatarFileTexture(OwnAvatarRecord<AvatarImageData>().get(), "AvatarTexture",
                             "Failed to load avatar texture at ");
}

std::shared_ptr<engine::ui::Texture> AvatarsController::LoadSmallAvatarTexture() {
    return AvatarFileTexture(OwnAvatarRecord<AvatarImageSmallData>().get(), "AvatarSmallTexture",
                             "Failed to load small avatar texture at ");
}

namespace {
[[maybe_unused]] const bool avatarsControllerInstalled = [] {
    PreviewHooks::getAvatar = [](const LeaderboardPositionInfo& info, engine::ui::UITexture* picture,
                                 std::function<void(AvatarsController::TexturePtr)> later) {
        // A held picture is returned and `later` is dropped uncalled; without one the return is
        // null and `later` waits for the loading. An empty player id gives null and no call.
        return AvatarsController::Instance()->GetAvatar(info, static_cast<engine::Component*>(picture),
                                                        std::move(later));
    };
    PreviewHooks::cleanUpAvatars = [] {
        if (AvatarsController::IsExists()) AvatarsController::Instance()->CleanUpDelayed();
    };
    return true;
}();
}  // namespace
