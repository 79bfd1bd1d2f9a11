/*
 * Signs the player in to the backend by device id and carries the Game Center link flow on the
 * same request helpers. Answers store ids and account info in the login object, and outcomes are
 * reported through events. The session ticket must be set before the player info is read or the
 * device is linked, so those calls sit inside the login answers. The Game Center path runs from
 * the service connection to LinkGameCenter, then to CheckGameCenterLink or, when the link is
 * refused with certain codes, through a box to a forced link or LoginGameCenter.
 */
#include "online/backend/BackendLogins.h"

#include "core/startup/InstancesManager.h"
#include "goals/AchievementsController.h"
#include "goals/AchievementsManager.h"
#include "gui/common/MessageBox.h"
#include "online/PlayfabController.h"
#include "online/QuillmereGameSettings.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Application.h"
#include "platform/services/GameService.h"
#include "scene/InputHelper.h"

using Json = nlohmann::json;

// Starts from the account info the host holds now, so the link queries can answer before this
// login has made a request. Later answers update this object's own member, not the host's.
BaseLogin::BaseLogin(PlayfabController* host) : BasePlayfabController(host) {
    if (host) accountInfo = host->accountInfo;
}

// With no client onFail runs before this method returns and gets a null error, so callers must
// test the pointer before asking for its report. In a failed call the pointer refers to the
// callback's argument and must not be kept after onFail returns.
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
// Both the device login and LinkDeviceID take their facts here, so the id moved to an account in a
// switch is the one the next device login sends. Without an application the facts are those of a
// default DeviceInfo.
DeviceFacts Device() {
    auto* app = engine::Application::Current();
    const engine::DeviceInfo device = app ? app->device() : engine::DeviceInfo{};
    return {device.deviceModel, device.deviceUniqueIdentifier, device.operatingSystem};
}
}  // namespace

// Acts on the account of the client's current session, so a switch must set the new ticket before
// calling this. ForceLink takes the device over even when another account holds it.
void BaseLogin::LinkDeviceID(std::function<void()> onComplete, std::function<void(const PlayFabError*)> onFail) {
    auto* client = hostController ? hostController->Client() : nullptr;
    if (!client) {
        if (onFail) onFail(nullptr);
        return;
    }
    const DeviceFacts d = Device();
    client->Call(
        "LinkAndroidDeviceID",
        {{"AndroidDevice", d.model}, {"AndroidDeviceId", d.id}, {"ForceLink", true}, {"OS", d.os}},
        [onComplete](const Json&) {
            if (onComplete) onComplete();
        },
        [onComplete, onFail](const PlayFabError& error) {
            if (error.code == 1118) {  // already this account's device
                if (onComplete) onComplete();
                return;
            }
            engine::Debug::LogError("Failed to link Device:" + error.Report());
            if (onFail) onFail(&error);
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
            // The end tests come first because a missing member must not be dereferenced, and the
            // type tests because get<std::string> throws on another type. An answer with
            // "PlayFabId": "" fails here as well, before any member is changed.
            if (id == data.end() || !id->is_string() || id->get<std::string>().empty() || ticket == data.end() ||
                !ticket->is_string()) {
                Fail("LoginResult is null");
                return;
            }
            playFabID = id->get<std::string>();
            // The host is looked up again because Dispose may have cleared it between the request
            // and this answer.
            auto* client = hostController ? hostController->Client() : nullptr;
            if (!client) return;
            client->SetSessionTicket(ticket->get<std::string>());
            // The entity is optional: a login without it goes on, and a missing "Id" or "Type"
            // becomes an empty string.
            if (const auto e = data.find("EntityToken"); e != data.end() && e->is_object() && e->contains("Entity")) {
                hostController->entityId_ = (*e)["Entity"].value("Id", "");
                hostController->entityType_ = (*e)["Entity"].value("Type", "");
            }
            engine::Debug::Log("Playfab OnLoginSuccessCallback");
            // The login counts as done only after this second answer, so a listener of
            // OnPlayFabLoggedIn already finds the account info and display name filled in. If the
            // info cannot be read, the whole login is reported as failed.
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

// The flag is cleared before the event, so a listener that asks Logged() gets the same answer as
// the event's argument.
void PlayfabLogin::Fail(const std::string& report) {
    logged = false;
    engine::Debug::LogError("PlayFab login failed:" + report);
    OnPlayFabLoggedIn.Raise(false);
}

// The request callbacks capture this object, so it has to stay alive for as long as the client may
// still answer; Dispose only takes away its listeners and host.
void PlayfabLogin::Dispose() {
    OnPlayFabLoggedIn.Clear();
    BaseLogin::Dispose();
}

// ---- the game service's sign-in

::AchievementsManager* GameServiceLoginBase::GameService() {
    return InstancesManager::Container() ? InstancesManager::AchievementsManager() : nullptr;
}

// When the service is connected the report comes before Login returns, so listeners must be added
// beforehand. Otherwise connection_ keeps repeated calls from subscribing twice, and subscribing
// before Connect catches a result delivered during that call. A connection already under way is
// joined, not started again.
void GameServiceLoginBase::Login() {
    auto* service = GameService();
    if (!service) return;
    if (service->IsConnected()) {
        OnConnected(true);
        return;
    }
    if (!connection_) connection_ = ::AchievementsManager::OnConnected.Add([this](bool ok) { OnConnected(ok); });
    if (!service->IsConnecting()) service->Connect(false);
}

// Gives up the subscription first and leaves connection_ empty, so the next Login can subscribe
// anew. The final report reads the service's state after the hook has run instead of repeating the
// argument. For Game Center it speaks of the service connection only; the account link has its own
// event.
void GameServiceLoginBase::OnConnected(bool connected) {
    ::AchievementsManager::OnConnected.Remove(std::exchange(connection_, {}));
    if (connected) {
        AchievementsController::Instance();
        OnGameServiceConnected();
    }
    auto* service = GameService();
    OnAchievementsManagerLoginFinished.Raise(service && service->IsConnected());
}

// The pending subscription captures this object, so it is taken back here; otherwise a connection
// finishing later would still call into a disposed login.
void GameServiceLoginBase::Dispose() {
    ::AchievementsManager::OnConnected.Remove(std::exchange(connection_, {}));
    OnAchievementsManagerLoginFinished.Clear();
    BaseLogin::Dispose();
}

void GooglePlayLogin::Dispose() {
    OnGoogleAccountLinked.Clear();
    OnGoogleAccountUnLinked.Clear();
    GameServiceLoginBase::Dispose();
}

void AppleLogin::Dispose() {
    OnAppleAccountLinked.Clear();
    OnAppleAccountUnLinked.Clear();
    BaseLogin::Dispose();
}

// ---- Game Center: the account-link flow

namespace {
// The request members that prove the local platform player's sign-in.
Json GameCenterProof(Json request) {
    // Link and login both pass through here, so the proof is asked for at each request and added
    // to the members the caller has built.
    const auto proof = engine::services::GameService::IdentityProof();
    request["Salt"] = proof.salt;
    request["Timestamp"] = proof.timestamp;
    request["Signature"] = proof.signature;
    return request;
}
// A box may outlive the facade that showed it (an account switch disposes the facade): its buttons act on
// the current one.
GameCenterLogin* CurrentGameCenterLogin() {
    return PlayfabController::IsExists() ? PlayfabController::Instance()->GetGameCenterLogin() : nullptr;
}
std::string LocalGameCenterId() {
    auto* service = InstancesManager::Container() ? InstancesManager::AchievementsManager() : nullptr;
    return service ? service->LocalPlayerId() : std::string();
}
void DisconnectGameService() {
    if (auto* service = InstancesManager::Container() ? InstancesManager::AchievementsManager() : nullptr)
        service->Disconnect();
}
}  // namespace

// Shows at most two buttons; further entries are ignored. The mismatch box has none and gets a
// close action that only closes it, while the already-linked box puts the forced link first and
// the login second. Without a container or windows manager no box appears.
void GameCenterLogin::ShowBox(const Box& box) {
    if (showBox) {
        showBox(box);
        return;
    }
    auto info = std::make_shared<MessageBox::Info>();
    info->idMessageText = box.messageId;
    // The button's own action runs before the box closes, and the box is looked up only
    // afterwards, so one that is gone by then is left alone.
    const auto action = [](std::function<void()> act) {
        return [act](MessageBoxViewController::MessageBoxBag& bag) {
            if (act) act();
            if (auto* shown = bag.MessageBox.Get()) shown->Close();
        };
    };
    if (box.buttons.empty()) info->OnCloseButtonAction = action(nullptr);
    if (!box.buttons.empty()) {
        info->idFirstButtonText = box.buttons[0].first;
        info->OnFirstButtonAction = action(box.buttons[0].second);
    }
    if (box.buttons.size() > 1) {
        info->idSecondButtonText = box.buttons[1].first;
        info->OnSecondButtonAction = action(box.buttons[1].second);
    }
    if (InstancesManager::Container() && InstancesManager::WindowsManager()) MessageBox::ShowMessageBox(nullptr, info);
}

// Ends a link attempt. The flag is set before the event, so listeners can ask Logged() and see the
// new state.
void GameCenterLogin::Settle(bool linked) {
    logged = linked;
    OnGameCenterAccountLinked.Raise(linked);
}

// The link attaches to the account of the current session, so without a logged-in host the attempt
// settles as not linked before the game service is touched.
void GameCenterLogin::LinkGameCenter(bool force) {
    if (!hostController || !hostController->Logged()) {
        Settle(false);
        return;
    }
    auto* service = GameService();
    // The way back from Login is OnGameServiceConnected, which passes false, so the value of force
    // is not carried across a reconnection.
    if (!service || !service->IsConnected()) {
        Login();  // links again once connected
        return;
    }
    auto* client = hostController->Client();
    if (!client) {
        Settle(false);
        return;
    }
    // From here every outcome has to hide the activity view again: the info answer, its failure
    // and the refused link each do so. A new exit needs the same call.
    InputHelper::ShowActivityView();
    client->Call(
        "LinkGameCenterAccount", GameCenterProof({{"GameCenterId", LocalGameCenterId()}, {"ForceLink", force}}),
        [this](const Json&) {
            engine::Debug::Log("OnGameCenterLinked");
            // CheckGameCenterLink judges by accountInfo, which still describes the account before
            // the link, so it is read again first.
            GetPlayerInfo(
                [this](const GetPlayerCombinedInfoResult& info) {
                    playFabID = info.PlayFabId;
                    if (info.InfoResultPayload) {
                        accountInfo = info.InfoResultPayload->AccountInfo;
                        if (info.InfoResultPayload->PlayerProfile)
                            displayName = info.InfoResultPayload->PlayerProfile->DisplayName.value_or("");
                    }
                    engine::Debug::Log("OnGameCenterAccountInfoAcquired");
                    InputHelper::HideActivityView();
                    CheckGameCenterLink();
                },
                [this](const PlayFabError* error) {
                    engine::Debug::LogError("GameCenter get account info failed:" +
                                            (error ? error->Report() : std::string("no backend")));
                    InputHelper::HideActivityView();
                    Settle(false);
                });
        },
        [this](const PlayFabError& error) {
            logged = false;
            InputHelper::HideActivityView();
            engine::Debug::LogError("Failed to link GameCenter:" + error.Report() + "(" + std::to_string(error.code) +
                                    ")");
            // These codes leave the decision to the player: 1012, for example, shows the box and
            // returns without Settle, so no link event is raised until a chosen action brings one.
            // Any other code, such as 1118, disconnects the service and settles at once.
            if (error.code == 1011 || error.code == 1012 || error.code == 1238) {
                QuillmereGameSettings::SaveReplacementNeeded = false;
                ShowBox({"ID_Text_Accounts_GameCenterAlreadyLinked",
                         {{"ID_Text_Accounts_ForceLink",
                           [] {
                               if (auto* login = CurrentGameCenterLogin()) login->LinkGameCenter(true);
                           }},
                          {"ID_Text_Accounts_Login", [] {
                               if (auto* login = CurrentGameCenterLogin()) login->LoginGameCenter(LocalGameCenterId());
                           }}}});
                return;
            }
            DisconnectGameService();
            Settle(false);
        });
}

// Common end for a switch that breaks off after the login was accepted: it hides the activity view
// LoginGameCenter showed and reports the link as failed.
void GameCenterLogin::FailSwitch(const std::string& report) {
    engine::Debug::LogError("GameCenter get account info from login failed:" + report);
    InputHelper::HideActivityView();
    Settle(false);
}

// CreateAccount is false because this is a switch to an existing account; an id without one must
// end in an error, not in a fresh empty account.
void GameCenterLogin::LoginGameCenter(const std::string& id) {
    auto* client = hostController ? hostController->Client() : nullptr;
    if (!client) return;
    InputHelper::ShowActivityView();
    client->Call(
        "LoginWithGameCenter",
        GameCenterProof({{"TitleId", client->TitleId()}, {"PlayerId", id}, {"CreateAccount", false}}),
        [this](const Json& data) {
            const auto found = data.find("PlayFabId");
            const auto ticket = data.find("SessionTicket");
            auto* client = hostController ? hostController->Client() : nullptr;
            if (!client || found == data.end() || !found->is_string() || ticket == data.end() || !ticket->is_string()) {
                FailSwitch("the login answer has no player or session");
                return;
            }
            engine::Debug::Log("OnGameCenterLogged");
            playFabID = found->get<std::string>();
            // The ticket is replaced before the device is linked because the following calls act
            // for the account it names. In the other order the device would be linked to the
            // account being left.
            client->SetSessionTicket(ticket->get<std::string>());
            LinkDeviceID(
                [this] {
                    GetPlayerInfo(
                        [this](const GetPlayerCombinedInfoResult& info) {
                            engine::Debug::Log("OnGameCenterInfoAcquiredFromLogin");
                            if (info.InfoResultPayload) {
                                accountInfo = info.InfoResultPayload->AccountInfo;
                                if (info.InfoResultPayload->PlayerProfile)
                                    displayName = info.InfoResultPayload->PlayerProfile->DisplayName.value_or("");
                            }
                            InputHelper::HideActivityView();
                            CheckGameCenterLink();
                        },
                        [this](const PlayFabError* error) {
                            FailSwitch(error ? error->Report() : std::string("no backend"));
                        });
                },
                // Without the device link the switch cannot finish: input is given back and the link failed.
                [this](const PlayFabError* error) {
                    engine::Debug::LogError("GameCenter: the device could not be moved to the account " + playFabID);
                    InputHelper::HideActivityView();
                    Settle(false);
                });
        },
        [this](const PlayFabError& error) {
            InputHelper::HideActivityView();
            engine::Debug::LogError("Failed to login PlayFab with GameCenter:" + error.Report());
            // The button disconnects before it calls Login. With the service still connected,
            // Login would take its direct path and try the same platform player again.
            if (error.code == 1014) {
                QuillmereGameSettings::SaveReplacementNeeded = false;
                ShowBox({"ID_Text_Accounts_GameCenterNotLinked", {{"ID_Text_Accounts_TryAnother", [] {
                                                                       DisconnectGameService();
                                                                       if (auto* login = CurrentGameCenterLogin())
                                                                           login->Login();
                                                                   }}}});
            }
        });
}

// Compares the id on the account with the local one. Linked "A" and local "A" settle true; linked
// "A" and local "B" disconnect the service, show the box and settle false; an account without a
// Game Center record settles false with no box. A missing service gives an empty local id, which
// counts as a mismatch for a linked "A".
void GameCenterLogin::CheckGameCenterLink() {
    const std::string local = LocalGameCenterId();
    if (accountInfo && accountInfo->GameCenterInfo && accountInfo->GameCenterId != local) {
        engine::Debug::Log("Logged GameCenter account(" + local + ") mismatches account linked to the game(" +
                           accountInfo->GameCenterId + "). Logout.");
        DisconnectGameService();
        ShowBox({"ID_Text_Accounts_GameCenterMismatch", {}});
        Settle(false);
        return;
    }
    Settle(accountInfo && accountInfo->GameCenterInfo);
}

// The local record is cleared before the request, so IsGameCenterLinked turns false at once and
// stays so even if the backend refuses. onComplete runs after success and failure alike; only the
// event's argument tells them apart.
void GameCenterLogin::UnlinkGameCenter(std::function<void()> onComplete) {
    logged = false;
    if (accountInfo) {
        accountInfo->GameCenterInfo = false;
        accountInfo->GameCenterId.clear();
    }
    const auto finish = [this, onComplete](bool ok) {
        OnGameCenterAccountUnLinked.Raise(ok);
        // Only onComplete is covered by the catch. The event is raised before it, so its listeners
        // have been told whatever the callback does.
        try {
            if (onComplete) onComplete();
        } catch (...) {
            // The caller's own failure does not undo the unlink.
        }
    };
    auto* client = hostController ? hostController->Client() : nullptr;
    if (!client) {
        finish(false);
        return;
    }
    client->Call(
        "UnlinkGameCenterAccount", Json::object(), [finish](const Json&) { finish(true); },
        [finish](const PlayFabError& error) {
            engine::Debug::LogError("Failed to unlink GameCenter:" + error.Report());
            finish(false);
        });
}

// Clears this class's events, then the base takes back the service subscription, and the host
// pointer goes last.
void GameCenterLogin::Dispose() {
    OnGameCenterAccountLinked.Clear();
    OnGameCenterAccountUnLinked.Clear();
    GameServiceLoginBase::Dispose();
}
