#include "online/backend/BackendLogins.h"

#include "online/PlayfabController.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Application.h"

using Json = nlohmann::json;

BaseLogin::BaseLogin(PlayfabController* host) : BasePlayfabController(host) {
    if (host) accountInfo = host->accountInfo;
}

void BaseLogin::GetPlayerInfo(std::function<void(const GetPlayerCombinedInfoResult&)> onComplete,
                              std::function<void(const PlayFabError*)> onFail) {
    auto* client = hostController ? hostController->Client() : nullptr;
    if (!client) {
        if (onFail) onFail(nullptr);
        return;
    }
    client->Call(
        "GetPlayerCombinedInfo",
        {{"PlayFabId", playFabID},
         {"InfoRequestParameters", {{"GetPlayerProfile", true}, {"GetUserAccountInfo", true}}}},
        [onComplete](const Json& data) {
            const auto result = backend_read::CombinedInfo(data);
            if (onComplete) onComplete(result);
        },
        [onFail](const PlayFabError& error) {
            if (onFail) onFail(&error);
        });
}

namespace {
struct DeviceFacts {
    std::string model, id, os;
};
DeviceFacts Device() {
    auto* app = engine::Application::Current();
    const engine::DeviceInfo device = app ? app->device() : engine::DeviceInfo{};
    return {device.deviceModel, device.deviceUniqueIdentifier, device.operatingSystem};
}
}  // namespace

void BaseLogin::LinkDeviceID(std::function<void()> onComplete) {
    auto* client = hostController ? hostController->Client() : nullptr;
    if (!client) return;
    const DeviceFacts d = Device();
    client->Call(
        "LinkAndroidDeviceID",
        {{"AndroidDevice", d.model}, {"AndroidDeviceId", d.id}, {"ForceLink", true}, {"OS", d.os}},
        [onComplete](const Json&) {
            if (onComplete) onComplete();
        },
        [onComplete](const PlayFabError& error) {
            if (error.code == 1118) {  // already this account's device
                if (onComplete) onComplete();
                return;
            }
            engine::Debug::LogError("Failed to link Device:" + error.Report());
        });
}

void PlayfabLogin::Login() {
    auto* client = hostController ? hostController->Client() : nullptr;
    if (!client) return;
    // The device id is the account's credential: it goes to the service only, never to the log.
    const DeviceFacts d = Device();
    client->Call(
        "LoginWithAndroidDeviceID",
        {{"TitleId", client->TitleId()},
         {"AndroidDevice", d.model},
         {"AndroidDeviceId", d.id},
         {"CreateAccount", true},
         {"OS", d.os}},
        [this](const Json& data) {
            const auto id = data.find("PlayFabId");
            const auto ticket = data.find("SessionTicket");
            if (id == data.end() || !id->is_string() || id->get<std::string>().empty() || ticket == data.end() ||
                !ticket->is_string()) {
                Fail("LoginResult is null");
                return;
            }
            playFabID = id->get<std::string>();
            auto* client = hostController ? hostController->Client() : nullptr;
            if (!client) return;
            client->SetSessionTicket(ticket->get<std::string>());
            if (const auto e = data.find("EntityToken"); e != data.end() && e->is_object() && e->contains("Entity")) {
                hostController->entityId_ = (*e)["Entity"].value("Id", "");
                hostController->entityType_ = (*e)["Entity"].value("Type", "");
            }
            engine::Debug::Log("Playfab OnLoginSuccessCallback");
            GetPlayerInfo(
                [this](const GetPlayerCombinedInfoResult& info) {
                    if (info.InfoResultPayload) {
                        accountInfo = info.InfoResultPayload->AccountInfo;
                        if (info.InfoResultPayload->PlayerProfile)
                            displayName = info.InfoResultPayload->PlayerProfile->DisplayName.value_or("");
                    }
                    logged = true;
                    OnPlayFabLoggedIn.Raise(true);
                },
                [this](const PlayFabError* error) { Fail(error ? error->Report() : std::string()); });
        },
        [this](const PlayFabError& error) { Fail(error.Report()); });
}

void PlayfabLogin::Fail(const std::string& report) {
    logged = false;
    engine::Debug::LogError("PlayFab login failed:" + report);
    OnPlayFabLoggedIn.Raise(false);
}

void PlayfabLogin::Dispose() {
    OnPlayFabLoggedIn.Clear();
    BaseLogin::Dispose();
}

void GooglePlayLogin::Dispose() {
    OnGoogleAccountLinked.Clear();
    OnGoogleAccountUnLinked.Clear();
    OnAchievementsManagerLoginFinished.Clear();
    BaseLogin::Dispose();
}

void AppleLogin::Dispose() {
    OnAppleAccountLinked.Clear();
    OnAppleAccountUnLinked.Clear();
    BaseLogin::Dispose();
}

void GameCenterLogin::Dispose() {
    OnGameCenterAccountLinked.Clear();
    OnGameCenterAccountUnLinked.Clear();
    OnAchievementsManagerLoginFinished.Clear();
    BaseLogin::Dispose();
}
