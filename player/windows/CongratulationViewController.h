#pragma once
// The level-up congratulation: the level reached, the player's level-up picture, the level's reward and
// the locations the level opens. Made (not shown) through CreateWindow for one level; closing it pays that
// level (the player controller listens).
#include <memory>
#include <string>
#include <vector>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/layout/UITable.h"
#include "platform/ui/widgets/UITexture.h"

class PlayerInfoModel;

class CongratulationWindowStarter : public IWindowStarter {
public:
    CongratulationWindowStarter() = default;
    explicit CongratulationWindowStarter(int level) : Level(level) {}
    int Level = 0;
    std::string GetGroup() const override { return "Congratulation"; }
    std::string GetName() const override { return "CongratulationWindow"; }
    void SetupModels(ViewController* window) override;
};

class CongratulationViewController : public QMViewController {
public:
    static inline const std::string TextureName = "AvatarLevelUpTexture";
    static constexpr std::int64_t MaxPictureBytes = 4 * 1024 * 1024;
    static constexpr int MaxPictureSide = 2048;
    static constexpr float NoLocationsDrop = 75.f;

    int Level = 0;
    engine::ui::ObjectRef<engine::ui::UILabel> LevelLabel;
    engine::ui::ObjectRef<engine::ui::UITexture> Character;
    engine::ui::ObjectRef<engine::ui::UITable> RewardTable;
    engine::ui::ObjectRef<engine::ui::UILabel> EnergyLabel, CrystallsLabel, CoinsLabel;
    int HowMuchUnlockLocationsVisible = 6;
    engine::ui::ObjectRef<engine::ui::UIGrid> UnlockGrid;
    engine::ui::ObjectRef<engine::ui::UILabel> UnlcokLabel;
    engine::ui::ObjectRef<engine::GameObject> TemplateUnclock;
    engine::ui::ObjectRef<engine::ui::UITable> Table;

    // Null (logged) when the window manager makes none.
    static CongratulationViewController* CreateWindow(int level);

    // Kept for callers that set the level after making the window themselves.
    void SetLevel(int value);
    int level() const { return Level; }

    void Init() override;
    void OnShown() override;

    void SetUpCharacter();
    void SetUpLevels();
    void SetUpReward();
    void SetUpOpenLocations();
    // The location entries listed by the last SetUpOpenLocations.
    const std::vector<engine::GameObject*>& UnlockEntries() const { return entries_; }

    static void Describe(engine::Schema<CongratulationViewController>& s);

private:
    std::shared_ptr<PlayerInfoModel> playerInfo;
    std::vector<engine::GameObject*> entries_;
    bool placed_ = false;
    float restY_ = 0.f;
};
