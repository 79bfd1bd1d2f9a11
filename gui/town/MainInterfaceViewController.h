#pragma once
// The town's permanent main interface: the level with its experience bar and hold popup, the avatar and
// the player's name, the coupon counter, the quest column and the timed column, the collection pads that
// slide in while collection items fly, and the buttons to the other parts of the game. Other features
// reach it through Instance: drops take its widgets as destinations, the quest features open quest windows
// through it, and the avatar features ask it to show the avatar again.
#include <memory>
#include <string>
#include <vector>

#include "content/skeleton/UISkeletonWidget.h"
#include "gui/town/TimerItemsList.h"
#include "gui/town/TownColumns.h"
#include "gui/town/TownProfile.h"
#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UIProgressBar.h"
#include "platform/ui/panels/UIScrollView.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/widgets/UITexture.h"

class MainInterfaceWindowStarter : public IWindowStarter {
public:
    std::string GetGroup() const override { return "MainInterface"; }
    std::string GetName() const override { return "MainInterfaceWindow"; }
    // Hands the main interface the player profile.
    void SetupModels(ViewController* window) override;
};

class MainInterfaceViewController : public QMViewController {
public:
    static inline const std::string LevelPopupTextId = "ID_Text_MainInterface_LevelPopup";
    static inline const std::string CouponsItemPath = "Items.Resources.Coupons";
    static constexpr float PopupFadeSeconds = 5.f;
    static constexpr float AvatarSlideSeconds = 0.5f;

    std::shared_ptr<TownProfile> model;
    engine::ui::ObjectRef<engine::ui::UIWidget> levelDropTarget;
    engine::ui::ObjectRef<engine::ui::UILabel> levelLabel;
    engine::ui::ObjectRef<engine::ui::UIWidget> avatarPad;
    engine::ui::ObjectRef<engine::ui::UITexture> avatarTexture;
    engine::ui::ObjectRef<engine::ui::UIProgressBar> experienceProgress;
    engine::ui::ObjectRef<UISkeletonWidget> inventoryButton;
    engine::ui::ObjectRef<engine::ui::UIWidget> inventoryDestination;
    engine::ui::ObjectRef<engine::ui::UIScrollView> collectionScroll;
    engine::ui::ObjectRef<engine::ui::UIGrid> collectionGrid;
    engine::ui::ObjectRef<engine::GameObject> collectionTemplate;
    engine::ui::ObjectRef<engine::GameObject> questsList;
    engine::ui::ObjectRef<TimerItemsList> timersItemsList;
    engine::ui::ObjectRef<engine::ui::UILabel> playerName;
    engine::ui::ObjectRef<engine::GameObject> inventoryButtonNewItemNotificator;
    engine::ui::ObjectRef<engine::ui::UILabel> couponsCount;
    engine::ui::ObjectRef<engine::ui::UISprite> couponIcon;
    engine::ui::ObjectRef<engine::GameObject> friendsButton, leadeboardButton, dailyQuestsButton, guildsButton;
    engine::ui::ObjectRef<engine::ui::UIWidget> leftButtons, rightButtons;
    engine::ui::ObjectRef<engine::GameObject> couponsItemInfoLauncher;
    engine::ui::ObjectRef<engine::ui::UIPanel> levelPopupPanel;
    engine::ui::ObjectRef<engine::ui::UILabel> levelPopupLabel;
    // The buttons whose clicks the window takes (the template names them).
    engine::ui::ObjectRef<engine::GameObject> optionsButton, guildMessagesButton, shopButton, avatarButton, playButton;
    int hidePopupTween = -1;

    static MainInterfaceViewController* Instance() { return instance.Get(); }
    const std::vector<engine::Ref<engine::GameObject>>& CollectionObjects() const { return collectionObjects; }

    void Init() override;
    // The main interface is never closed by the ordinary close.
    void CloseSingle() override {}
    void OnBackButton() override;

    // ---- called by other features
    // Slides the avatar pad in over 0.5 s; a call while it slides does nothing.
    void ShowAvatar();
    // ShowAvatar one frame later.
    void OnModelAvatarChanged();
    void InitAll();
    void ShowQuestWindows();
    // False when the quest has no saved record or no main interface exists.
    static bool ShowQuestWindow(const std::string& nameOfQuest, bool immediate);
    // The pad of the collection holding the item (made when not on show); null for an item in no collection.
    ICollectionPad* AddCollectionForItem(const std::string& itemName);
    void RemoveCollection(const std::string& collectionName, float time);
    void RemoveCollection(engine::GameObject* pad, float time);
    // Every pad on show; the one at index i fades over (i + 1) x 0.5 s.
    void RemoveCollections();
    void OnDropStartFlying();
    void OnDropArrived();
    void EnableInventoryButton();
    void DisableInventoryButton();

    // ---- handlers
    void OnOptionsClick();
    void OnGuildMessagesClick();
    void OnAvatarClick();
    void OnShopClick();
    void ShowNamePlayerWindow();
    void OnFriendsButtonClick();
    void OnDailyQuestsButtonClick();
    void OnGuildsButtonClick();
    void OnPlayButtonClick();
    void OnProgressBarStartClick();
    void OnProgressBarEndClick();

    static void Describe(engine::Schema<MainInterfaceViewController>& s);

protected:
    void OnDestroyed() override;

private:
    IQuestColumn* QuestColumn() const;
    void OnExperienceChanged();
    void OnLevelChanged();
    void OnCouponsChanged();
    void OnPlayerNameChanged();
    void SetupLevelLocks();
    void HookButtons();
    void FitButtonGroups();
    static void ShowStarter(std::shared_ptr<IWindowStarter> starter, const char* what);

    static inline engine::Ref<MainInterfaceViewController> instance;
    std::vector<engine::Ref<engine::GameObject>> collectionObjects;
    std::vector<engine::Connection> profileConnections_;
    bool isShowing = false;
    bool hooked_ = false;
};
