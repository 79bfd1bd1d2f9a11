#pragma once
// The window a location opens with from the town map: its name and picture, mastery stars and the progress
// toward the next star, the skill level with its tip, the coin and experience rewards with the modifiers'
// bonus, the possible reward-slot items (those the quests want first), one icon per play mode, and the energy
// cost. It hosts the unlock pane, the item offers, the leaderboard pane and the energy pad. Start checks the
// scene's bundle (else a download window), then the energy (else the low-energy window), plays the pad's
// spending, takes the energy and launches the play.
//
// Index: ---- opening, ---- set-up, ---- start sequence, ---- panes and popup (in the source as well).
#include <memory>
#include <string>
#include <vector>

#include "PreviewHooks.h"
#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "ho/LocationModel.h"

class AssetsLoadingProgressView;
class ControlTemplateLinker;
class HOPreviewSkillLevelDescription;
class HOTopListWindowController;
class LocationData;
class PlayerInfoModel;
class StarsWidget;
namespace engine::ui {
class UIButton;
class UIGrid;
class UILabel;
class UIPanel;
class UIProgressBar;
class UISprite;
class UITexture;
struct Texture;
}  // namespace engine::ui

class HOPreviewWindowController : public QMViewController {
public:
    using ItemPtr = std::shared_ptr<InventoryModel::Item>;
    static constexpr int SlotCellWidth = 112;
    static constexpr int MaxShownSlots = 4;
    static constexpr float UnlockFadeSeconds = 0.3f;
    static constexpr float PopupFadeSeconds = 5.f;
    static inline const std::string PicturesFolder = "GUI/HO/GUI_HO_PreviewPictures/";

    engine::ui::ObjectRef<engine::ui::UILabel> Title;
    engine::ui::ObjectRef<engine::ui::UITexture> Picture;
    engine::ui::ObjectRef<engine::ui::UILabel> Descrition;
    engine::ui::ObjectRef<StarsWidget> Stars;
    engine::ui::ObjectRef<engine::ui::UILabel> Points;
    engine::ui::ObjectRef<engine::ui::UIProgressBar> PointsProgressBar;
    engine::ui::ObjectRef<engine::ui::UILabel> SkillLevel;
    engine::ui::ObjectRef<HOPreviewSkillLevelDescription> Question;
    engine::ui::ObjectRef<engine::ui::UILabel> Coins, coinsBonus, XP, xpBonus;
    engine::ui::ObjectRef<ControlTemplateLinker> ItemsListLink;
    engine::ui::ObjectRef<engine::ui::UIGrid> ModeGrid;
    std::vector<engine::Ref<engine::GameObject>> modes;
    engine::ui::ObjectRef<engine::ui::UISprite> TemplateMode;
    engine::ui::ObjectRef<engine::GameObject> unlockLocationWindow;
    engine::ui::ObjectRef<engine::GameObject> previewWindow;  // everything but the unlock pane; has a panel
    engine::ui::ObjectRef<engine::ui::UILabel> energyCost, energyBonus;
    engine::ui::ObjectRef<engine::ui::UIButton> enterButton;
    engine::ui::ObjectRef<ControlTemplateLinker> topList;
    engine::ui::ObjectRef<engine::GameObject> itemOfferPanel;
    engine::ui::ObjectRef<engine::ui::UIPanel> levelPopupPanel;
    engine::ui::ObjectRef<engine::ui::UILabel> levelPopupLabel;
    int hidePopupTween = -1;

    std::shared_ptr<::LocationModel> LocationModel;
    std::shared_ptr<::LocationData> LocationData;
    std::shared_ptr<::PlayerInfoModel> PlayerInfoModel;
    engine::Ref<ViewController> energyPad;
    engine::Ref<HOTopListWindowController> hoTopListWindow;
    std::string levelName;
    engine::Ref<AssetsLoadingProgressView> assetsLoadingProgressView;
    int energyPrice = 0;

    // ---- opening
    // Mounts the location (and its sector), opens the window and shows it; null when it cannot be opened.
    static HOPreviewWindowController* ShowPreviewWindow(const std::shared_ptr<::LocationModel>& location);

    void Init() override;
    void Show() override;
    // Once shown, the leaderboard pane slides in.
    void OnShown() override;
    void OnHidden() override;

    // ---- set-up; the offers panel calls the picture and the modes again after a taken offer
    void SetUpPicture();
    // The location's picture at the screen's density; null (logged for `window`) when there is none.
    static std::shared_ptr<const engine::ui::Texture> LoadPicture(const std::string& locationName,
                                                                  const std::string& window);
    // The PNG at a resources path without extension; null (logged for `window`) when it does not load.
    static std::shared_ptr<const engine::ui::Texture> LoadPictureFile(const std::string& path,
                                                                      const std::string& window);
    void SetUpModes();
    int GetEnergyCost() const;
    // The fill of the star being earned: (points - low) / (high - low), 1 for an empty span.
    static float StarFilling(int points);
    static void SetUpStars(StarsWidget& stars, int points);
    // The slot candidates in the order the row shows them.
    std::vector<ItemPtr> SlotCandidates();
    const std::vector<ItemPtr>& ShownSlots() const { return shownSlots_; }

    // ---- start sequence; the low-energy window calls it again after its video refilled the energy
    void StartScene();
    // ---- panes and popup
    void Unlock();
    void OnProgressBarStartClick();
    void OnProgressBarEndClick();
    void BuyItem(const ItemPtr& item) { PreviewHooks::unlockPaneBought(unlockLocationWindow.Get(this), item); }
    void FindItem(const ItemPtr&) {}
    void FindItemInCollection(const ItemPtr&) {}

    static void Describe(engine::Schema<HOPreviewWindowController>& s);

protected:
    void OnDestroyed() override;

private:
    void SetUpProgress();
    void SetUpSkillLevel();
    void SetUpRewards();
    void SetUpSlots();
    void Modifiers_OnCoefficientsChanged();
    void IsCached_Completed(bool cached);
    void Spend();
    void SetEnterEnabled(bool enabled);
    engine::ui::UIPanel* PreviewPanel() const;
    engine::ui::UIPanel* UnlockPanel() const;

    std::vector<ItemPtr> shownSlots_;
    std::shared_ptr<const engine::ui::Texture> picture_;
    engine::Connection coefficients_{}, sizeInit_{}, downloadDone_{};
    bool spending_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// "HO"/"PreviewWindow": hands the location, its saved record and the player's profile to the window.
class HOPreviewWindowStarter : public IWindowStarter {
public:
    HOPreviewWindowStarter() = default;
    HOPreviewWindowStarter(std::shared_ptr<::LocationModel> location, std::shared_ptr<::PlayerInfoModel> player)
        : locationModel(std::move(location)), playerInfoModel(std::move(player)) {}
    std::string GetGroup() const override { return "HO"; }
    std::string GetName() const override { return "PreviewWindow"; }
    void SetupModels(ViewController* window) override;
    const std::shared_ptr<::LocationModel>& LocationModel() const { return locationModel; }
    const std::shared_ptr<::PlayerInfoModel>& PlayerInfoModel() const { return playerInfoModel; }

private:
    std::shared_ptr<::LocationModel> locationModel;
    std::shared_ptr<::PlayerInfoModel> playerInfoModel;
};
