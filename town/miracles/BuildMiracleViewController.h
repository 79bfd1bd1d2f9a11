#pragma once
// The build window "Miracles"/"BuildMiracleWindow": the miracle's name, picture and build description, a cell
// per build item, and the build button only once every build item is owned. When a missing item is held by no
// location it names the first miracle that can be built instead and offers to show it. Below the level of
// miracles a message says from which level they can be built (the window and its button stay under it).
#include <memory>
#include <string>
#include <vector>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"
#include "player/items/IItemInfo.h"

class MiracleOfTheWorldModel;
class MiracleRequiredItem;
namespace engine::ui {
class UILabel;
class UISprite;
}  // namespace engine::ui

class BuildMiracleViewController : public QMViewController, public IItemInfoFind, public IItemInfoBuy {
public:
    using MiraclePtr = std::shared_ptr<MiracleOfTheWorldModel>;

    engine::ui::ObjectRef<engine::ui::UILabel> miracleName, message, notReadyForBuildLabel;
    engine::ui::ObjectRef<engine::ui::UISprite> icon;
    engine::ui::ObjectRef<engine::GameObject> itemsGrid, buildButton, findAnotherMiracleButton;
    std::vector<engine::ui::ObjectRef<MiracleRequiredItem>> neededItems;

    MiraclePtr model;
    MiraclePtr previousMiracle;  // the miracle offered instead; null when none qualifies
    engine::Event<BuildMiracleViewController*> OnBuild;

    void Init() override;
    void FindItem(const std::shared_ptr<InventoryModel::Item>&) override {}
    void BuyItem(const std::shared_ptr<InventoryModel::Item>&) override {}
    // Raises OnBuild, then closes; refused (logged) while a build item is short.
    void OnBuildClicked();
    void OnFindAnotherMiracleClick();
    bool BuildButtonShown() const;

    // The first unbuilt miracle of the group whose every build item is owned or held by a location.
    static MiraclePtr GetPreviousMiracle();
    // A cell's item is owned in its count or some location holds it.
    static bool Obtainable(const InventoryModel::Item& item);

    static void Describe(engine::Schema<BuildMiracleViewController>& s);

protected:
    void OnDestroyed() override;

private:
    void InitItems();
    void InitMessageForNoItems();
    void ShowLowLevelMessage();
    engine::Connection added_{}, sized_{};
    bool listening_ = false;
    bool buttonsHooked_ = false;
};

class BuildMiracleWindowStarter : public IWindowStarter {
public:
    explicit BuildMiracleWindowStarter(std::shared_ptr<MiracleOfTheWorldModel> miracle)
        : miracle_(std::move(miracle)) {}
    std::string GetGroup() const override { return "Miracles"; }
    std::string GetName() const override { return "BuildMiracleWindow"; }
    void SetupModels(ViewController* window) override;

protected:
    std::shared_ptr<MiracleOfTheWorldModel> miracle_;
};
