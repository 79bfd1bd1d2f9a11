#pragma once
// The social-network sign-in manager. No social network is connected in this build: every operation answers
// at once that there is nothing, and no event is ever raised; the features that use it fall back to the
// backend's own data. The types stay because other parts subscribe to the events, read the fields and derive
// from the records.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/localization/LocalizationManager.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "core/startup/ICoreManager.h"
#include "platform/base/Event.h"

class SocialManager : public SceneBehaviourEx, public ICoreManager {
public:
    class Friend {
    public:
        explicit Friend(bool invitable = false) : isInvitable(invitable) {}
        engine::Event<Friend*> OnImageLoaded;
        std::string ID, Name, Mail, ImageURL;
        bool ImageURLIsFinal = false;
        std::string CurrencyName;
        LocalizationManager::CurrencyData CurrencyChar{};
        float CurrencyExchange = 1;
        std::int32_t CurrencyOffset = 100;
        std::string Locale = "en";
        bool infoInitialized = false;

        bool IsInvitable() const { return isInvitable; }
        // The developer's own social profile, whose id is a setting.
        bool IsDeveloper() const { return !DeveloperAccountId.empty() && ID == DeveloperAccountId; }
        static inline std::string DeveloperAccountId;
        // No picture is fetched: the callback hears at once, before this returns.
        void GetImage(const std::function<void(Friend*)>& onLoaded) {
            if (onLoaded) onLoaded(this);
        }
        void GetImage() { OnImageLoaded.Raise(this); }
        engine::GameObject* UseImage(engine::GameObject*) { return nullptr; }
        std::unique_ptr<Friend> Clone() const { return std::make_unique<Friend>(isInvitable); }

    private:
        bool isInvitable = false;
    };

    // The base of the gift payload; the product's own replaces all four operations.
    class GiftRequestData {
    public:
        virtual ~GiftRequestData() = default;
        bool IsAnswer = false;
        virtual std::string ToString() const { return "SocialManager+GiftRequestData"; }
        virtual std::unique_ptr<GiftRequestData> Clone() const {
            auto copy = std::make_unique<GiftRequestData>();
            copy->IsAnswer = IsAnswer;
            return copy;
        }
        virtual bool InitFromData(const std::string&) { return false; }
        virtual bool IsValid() const { return false; }
    };

    static inline engine::Event<bool> OnInitialized;
    static inline engine::Event<> OnLoginSuccessful;
    static inline engine::Event<std::string> OnLoginFailed;
    static inline engine::Event<> OnLogout;
    static inline engine::Event<bool> OnLoadingCompleted;
    static inline engine::Event<> OnGiftsLoaded;

    std::shared_ptr<Friend> Me;
    std::vector<std::shared_ptr<Friend>> Friends, InvitableFriends;
    std::vector<std::string> GrantedPermissions;
    bool initialized = false;
    bool logged = false;
    bool canInvite = true;

    // Answers true and changes nothing: there is no network to start.
    bool Init() override { return true; }
    bool Initialized() const { return initialized; }
    bool Logged() const { return logged; }
    bool CanShare() const {
        for (const auto& p : GrantedPermissions)
            if (p == "publish_actions") return true;
        return false;
    }
    bool CanInvite() const { return logged && canInvite; }
    std::shared_ptr<Friend> GetFriend(const std::string&) const { return nullptr; }
    std::shared_ptr<Friend> GetFriendFromAll(const std::string&) const { return nullptr; }
    void CleanUp(bool) {}
};
