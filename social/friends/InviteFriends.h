#pragma once
// The friends window's invite tab: the player's own invite code (shown, shared, and a friend's code typed
// into the add-code window), the people the backend proposes to invite (kept a day in InvitedFriendsData;
// a new list for a crystal at any time), and the bar of invite rewards, whose reached steps are granted
// once each when the window closes.
//
// Sections: the saved list; the reward steps; the tab.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "online/friends/FriendsController.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIScrollView.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIProgressBar.h"
#include "player/PlayerSettingsModel.h"
#include "social/friends/IInitable.h"
#include "store/ShopModel.h"

class AddCodeViewController;
class BuyButton;
class InviteFriendPosition;
class PlayerInfoModel;
class ViewController;

// ---- the saved list of people to invite ("InvitedFriendsData" in the generic data)
class InvitedFriendsData {
public:
    static inline const std::string DataTypeName = "InvitedFriendsData";
    std::int64_t RefreshTime = 0;  // device-local ms since year 1 of the last fetch; 0 = never
    std::vector<std::shared_ptr<FriendsController::Friend>> Friends;  // as fetched, less those invited since
    static void Describe(engine::Schema<InvitedFriendsData>& s);
};

// ---- the reward steps
struct InviteRewards {
    using Step = PlayerSettingsModel::FaceBookRewardItem;
    // Marks in `granted` every step that `friendsNum` reaches and that is not marked yet, in order, and
    // returns them; a second step of one count finds the first one's mark.
    static std::vector<Step> TakeDue(const std::vector<Step>& steps, int friendsNum,
                                     engine::OrderedMap<int, bool>& granted);
};

// ---- the tab
class InviteFriends : public SceneBehaviourEx, public IInitable {
public:
    static inline const std::string RefreshItemPath = "Items.Others.RefreshItems";
    static inline const std::string ShareTextId = "ID_Text_InviteCode_Share";
    static constexpr std::int64_t ListLifetimeMs = 86'400'000;  // the free list is kept a day

    engine::ui::ObjectRef<engine::ui::UIProgressBar> progressBar;
    engine::ui::ObjectRef<engine::GameObject> friendsCountLoading;
    std::vector<engine::ui::ObjectRef<engine::ui::UILabel>> numFrinendsLabels, rewardLabels;  // one per step
    engine::ui::ObjectRef<engine::ui::UILabel> code;
    engine::ui::ObjectRef<engine::GameObject> codeLoading;
    engine::ui::ObjectRef<engine::ui::UILabel> friendsCount, friendsMax;
    engine::ui::ObjectRef<engine::GameObject> loadingGO;
    engine::ui::ObjectRef<InviteFriendPosition> inviteFriendPositionTemplate;
    engine::ui::ObjectRef<engine::GameObject> refreshObject;  // kept as the list's last child
    engine::ui::ObjectRef<BuyButton> refreshButton;
    engine::ui::ObjectRef<engine::ui::UIScrollView> scrollView;
    engine::ui::ObjectRef<engine::ui::UIGrid> table;
    engine::ui::ObjectRef<engine::GameObject> facebookButton;
    engine::ui::ObjectRef<engine::GameObject> shareButton, addCodeButton;

    // The player's number of friends; -1 until known. The friends tab of the window writes it too.
    int FriendsNum = -1;

    void Init() override;
    void DeInit() override {}
    void OnInviteFriendClick(InviteFriendPosition* row);
    void OnSendCode();
    void OnAddCode();
    void OnRefreshPlayerList(engine::GameObject* button);
    void InitProgressBar(int count);
    // A friend gained (+1) or lost (-1) in this window: the bar and the close's grant count it at once.
    void CountFriendChange(int delta);
    // Grants the reached steps; attached to the closing of the tab's window.
    void AddRewards(ViewController* window);
    void SetFriendsNum(int n);

    const std::string& InviteCode() const { return inviteCode; }
    AddCodeViewController* AddCodeWindow() const;
    std::vector<InviteFriendPosition*> Positions() const;
    const std::shared_ptr<InvitedFriendsData>& Saved() const { return invitedFriendsData; }
    const std::shared_ptr<ShopModel::ShopItem>& RefreshItem() const { return refreshItem; }

    static void Describe(engine::Schema<InviteFriends>& s);

protected:
    void Awake() override;

private:
    ViewController* Window() const;
    void ClearList();
    void ShowInvitedFriends(const FriendsController::FriendList& list);
    void OnInviteCodeReceived(bool success, const std::string& value);
    void OnCodeAdded(const std::string& value);
    void OnPlayerRetreivedFromCode(bool found, const std::string& playerId);
    void OnPeopleForInviteLoad(const FriendsController::FriendList& list);
    void FetchPeople();
    void InitFriends();
    void DetachAddCodeWindow();

    std::vector<engine::Ref<InviteFriendPosition>> positions;
    std::string inviteCode;
    engine::Ref<AddCodeViewController> addCodeWindow;
    engine::Connection codeAdded_{}, codeWindowClosed_{}, windowClosed_{}, buyClicked_{};
    engine::Ref<ViewController> rewardsWindow_;  // the window AddRewards is attached to
    std::shared_ptr<InvitedFriendsData> invitedFriendsData;
    std::shared_ptr<ShopModel::ShopItem> refreshItem;
};
