#pragma once
// The friends tab: the invitations that wait for the player's answer, then the player's friends, each a row
// from its template. Levels come for the first rows at once and for the others once the list has been
// still for 2 s after a drag; accept, decline and remove go to the backend behind the busy indicator.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "online/friends/FriendsController.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIScrollView.h"
#include "social/friends/IInitable.h"

class FriendPosition;
class WaitingFriendPosition;
class InviteFriends;
class Gifts;

class FriendsList : public SceneBehaviourEx, public IInitable {
public:
    using FriendList = FriendsController::FriendList;
    static constexpr std::int64_t WakeUpAllPeriodMs = 86'400'000;  // the wake-all is offered once a day
    static constexpr float UpdateLevelsDelay = 2.f;                // seconds of scaled time after a drag ends

    // A friends fetch for a friends tab is under way: tab buttons are ignored meanwhile.
    static inline bool IsLoading = false;
    // The townsfolk generator's wake-all of friend citizens and the UTC time (ms since year 1) of the last
    // one; until both are installed the wake-all button stays hidden.
    static inline std::function<void(std::function<void()> done)> wakeUpAllFriendCitizens;
    static inline std::function<std::int64_t()> lastWakeUpAll;

    engine::ui::ObjectRef<InviteFriends> inviteFriends;
    engine::ui::ObjectRef<Gifts> gifts;
    engine::ui::ObjectRef<FriendPosition> friendTemplate;
    engine::ui::ObjectRef<WaitingFriendPosition> waitingFriendTemplate;
    engine::ui::ObjectRef<engine::GameObject> loadingGO;
    engine::ui::ObjectRef<engine::ui::UIScrollView> scrollView;
    engine::ui::ObjectRef<engine::ui::UIGrid> grid;
    engine::ui::ObjectRef<engine::GameObject> WakeupAllButton;
    int InitialVisibleItemsCount = 12;

    void Init() override;
    void DeInit() override;
    void InitFriends();
    void OnLoadFriends(const FriendList& list);
    void UpdateLevels();
    void OnLoadFriendsLevels(const FriendList& list);

    void OnAcceptWaitingFriendClick(WaitingFriendPosition* row);
    void OnRemoveFriendClick(FriendPosition* row);
    void OnDeclineInviteFriendClick(WaitingFriendPosition* row);
    void WakeUpAll();

    // The rows shown, in order (a destroyed row reads as null).
    std::vector<FriendPosition*> Positions() const;
    const std::shared_ptr<FriendList>& Friends() const { return friends; }
    bool LevelUpdatePending() const { return updateLevelsCallID != -1; }

    static void Describe(engine::Schema<FriendsList>& s);

protected:
    void OnDestroyed() override;

private:
    void ClearList();
    FriendPosition* AddRow(FriendPosition* proto, const FriendsController::FriendPtr& person);
    // Takes a removed person's row and record out of the tab.
    void RemoveRow(FriendPosition* row);
    void OnDragStarted();
    void OnDragFinished();
    void CancelLevelUpdate();
    static void Report(const char* what, const FriendsController::Friend& person, bool ok);

    std::vector<engine::Ref<FriendPosition>> positions;
    std::shared_ptr<FriendList> friends;
    int updateLevelsCallID = -1;
    engine::Connection dragStarted_{}, dragFinished_{};
};
