/*
 * Turns the JSON answers of the service into the game's records. Required members are read with
 * at(), which throws when they are absent, while optional ones go through find(), contains() or
 * value() and otherwise keep a default. CombinedInfo hands its account part to AccountInfo; the
 * other readers stand alone.
 */
#include "online/backend/BackendTypes.h"

using Json = nlohmann::json;

namespace backend_read {

UserAccountInfo AccountInfo(const Json& j) {
    UserAccountInfo info;
    info.PlayFabId = j.at("PlayFabId").get<std::string>();
    // value() falls back only when the key is absent; a DisplayName that is present but null
    // throws.
    if (const auto t = j.find("TitleInfo"); t != j.end() && t->is_object())
        info.TitleDisplayName = t->value("DisplayName", "");
    if (const auto fb = j.find("FacebookInfo"); fb != j.end() && fb->is_object())
        info.FacebookInfo = UserAccountInfo::SocialInfo{fb->value("FacebookId", "")};
    // contains() must come first: operator[] on a const object has undefined behaviour for a
    // missing key.
    info.GoogleInfo = j.contains("GoogleInfo") && j["GoogleInfo"].is_object();
    info.AppleAccountInfo = j.contains("AppleAccountInfo") && j["AppleAccountInfo"].is_object();
    info.GameCenterInfo = j.contains("GameCenterInfo") && j["GameCenterInfo"].is_object();
    if (info.GameCenterInfo && j["GameCenterInfo"].contains("GameCenterId") &&
        j["GameCenterInfo"]["GameCenterId"].is_string())
        info.GameCenterId = j["GameCenterInfo"]["GameCenterId"].get<std::string>();
    return info;
}

GetPlayerCombinedInfoResult CombinedInfo(const Json& data) {
    GetPlayerCombinedInfoResult r;
    r.PlayFabId = data.at("PlayFabId").get<std::string>();
    const auto payload = data.find("InfoResultPayload");
    // The optional stays empty here, so a caller can tell no payload from a payload without parts.
    if (payload == data.end() || payload->is_null()) return r;
    r.InfoResultPayload.emplace();
    if (const auto a = payload->find("AccountInfo"); a != payload->end() && !a->is_null())
        r.InfoResultPayload->AccountInfo = AccountInfo(*a);
    if (const auto p = payload->find("PlayerProfile"); p != payload->end() && !p->is_null()) {
        ::PlayerProfile profile;
        profile.PlayerId = p->value("PlayerId", "");
        // Unlike the title's display name, a null or non-string one is accepted here and leaves
        // the optional empty.
        if (const auto n = p->find("DisplayName"); n != p->end() && n->is_string())
            profile.DisplayName = n->get<std::string>();
        r.InfoResultPayload->PlayerProfile = std::move(profile);
    }
    return r;
}

GetUserDataResult UserData(const Json& data) {
    GetUserDataResult r;
    r.DataVersion = data.value("DataVersion", 0);
    // Each entry must have a Value. Only the exact text "Public" gives Public; an absent
    // Permission counts as Private.
    for (const auto& [k, v] : data.at("Data").items())
        r.Data[k] = {v.at("Value").get<std::string>(), v.value("Permission", "Private") == "Public"
                                                           ? UserDataPermission::Public
                                                           : UserDataPermission::Private};
    return r;
}

GetTitleDataResult TitleData(const Json& data) {
    GetTitleDataResult r;
    for (const auto& [k, v] : data.at("Data").items()) r.Data[k] = v.get<std::string>();
    return r;
}

}  // namespace backend_read
