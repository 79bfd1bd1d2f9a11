#pragma once
// The backend's records as the game reads them from the service's answers.
#include <map>
#include <optional>
#include <string>

#include "platform/services/BackendClient.h"

// A refused or failed request; error callbacks get null when there is no error object (not logged in).
using PlayFabError = engine::services::BackendError;

enum class UserDataPermission { Private = 0, Public = 1 };

struct UserDataRecord {
    std::string Value;
    UserDataPermission Permission = UserDataPermission::Private;
};

struct UpdateUserDataResult {
    int DataVersion = 0;
};

struct GetUserDataResult {
    std::map<std::string, UserDataRecord> Data;
    int DataVersion = 0;
};

struct GetTitleDataResult {
    std::map<std::string, std::string> Data;
};

// The linked accounts of a player; a provider's record is present when that account is linked.
struct UserAccountInfo {
    std::string PlayFabId;
    std::string TitleDisplayName;
    struct SocialInfo {
        std::string FacebookId;
    };
    std::optional<SocialInfo> FacebookInfo;
    bool GoogleInfo = false;
    bool AppleAccountInfo = false;
    bool GameCenterInfo = false;
    std::string GameCenterId;  // the linked platform id; "" without a Game Center record
};

struct PlayerProfile {
    std::string PlayerId;
    std::optional<std::string> DisplayName;
};

struct GetPlayerCombinedInfoResult {
    std::string PlayFabId;
    struct Payload {
        std::optional<UserAccountInfo> AccountInfo;
        std::optional<::PlayerProfile> PlayerProfile;
    };
    std::optional<Payload> InfoResultPayload;
};

struct LoginResult {
    std::string PlayFabId;
    std::string SessionTicket;  // never logged
    bool NewlyCreated = false;
    std::string EntityId, EntityType;
};

// Readers of the answers' "data"; a member of the wrong kind throws the JSON library's exception, which the
// client turns into the error callback.
namespace backend_read {
UserAccountInfo AccountInfo(const nlohmann::json& j);
GetPlayerCombinedInfoResult CombinedInfo(const nlohmann::json& data);
GetUserDataResult UserData(const nlohmann::json& data);
GetTitleDataResult TitleData(const nlohmann::json& data);
}  // namespace backend_read
