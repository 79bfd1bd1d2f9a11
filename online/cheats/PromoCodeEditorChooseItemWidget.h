#pragma once
// The promo-code editor's item chooser: columns of the static data tree, a root column of the top-level
// groups that hold groups (and the save marker "#save#"), each picked entry opening its children in the
// next column, up to ListCount columns. The picked node is what "add" turns into a reward row.
#include <memory>
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "core/state/DataNode.h"
#include "platform/base/Event.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIScrollView.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"

class PromoCodeEditorChooseItemWidget;
class PromoCodeEditorListWidget;

class PromoCodeEditorListItem : public SceneBehaviourEx {
public:
    // (column level, node) of the entry clicked
    static inline engine::Event<int, std::shared_ptr<DataNode>> OnItemClick;

    engine::Ref<PromoCodeEditorListWidget> listWidget;
    std::shared_ptr<DataNode> node;
    engine::ui::ObjectRef<engine::ui::UILabel> Label;
    engine::ui::ObjectRef<engine::GameObject> Button, ArrowIcon;

    void Init(PromoCodeEditorListWidget* column, std::shared_ptr<DataNode> shown);
    // A click on an entry not already picked picks it and tells the chooser.
    void OnClick();
    // A picked entry's button is off until another entry is picked.
    void SetPicked(bool picked);
    bool Picked() const { return picked_; }

    static void Describe(engine::Schema<PromoCodeEditorListItem>& s);

private:
    bool picked_ = false;
};

class PromoCodeEditorListWidget : public SceneBehaviourEx {
public:
    engine::Ref<PromoCodeEditorChooseItemWidget> chooseItemWidget;
    engine::Ref<PromoCodeEditorListItem> CurrentListItem;
    int Level = 0;
    engine::ui::ObjectRef<engine::ui::UIGrid> Grid;
    engine::ui::ObjectRef<engine::ui::UIScrollView> ScrollView;
    engine::ui::ObjectRef<engine::GameObject> ListItemTemplate;

    // Replaces the entries by one per node; nothing picked.
    void Fill(const std::vector<std::shared_ptr<DataNode>>& nodes);
    const std::vector<engine::Ref<PromoCodeEditorListItem>>& Entries() const { return entries_; }

    static void Describe(engine::Schema<PromoCodeEditorListWidget>& s);

private:
    std::vector<engine::Ref<PromoCodeEditorListItem>> entries_;
};

class PromoCodeEditorChooseItemWidget : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UIGrid> Grid;
    engine::ui::ObjectRef<engine::GameObject> ListWidgetTemplate;
    engine::ui::ObjectRef<engine::ui::UISprite> ItemIcon;
    std::string npcModelAtlas = "MonsterFaces";
    int ListCount = 5;
    int CurrentLevel = -1;
    std::vector<engine::Ref<PromoCodeEditorListWidget>> listWidgets;

    // Fresh columns, the root in the first.
    void Init();
    // The top-level groups of the static data that hold groups (but "Achievements"), then "#save#".
    static std::vector<std::shared_ptr<DataNode>> RootNodes();
    // The picked entry's node of the current column; null when none.
    std::shared_ptr<DataNode> CurrentNode() const;
    void OnItemClick(int level, const std::shared_ptr<DataNode>& node);

    static void Describe(engine::Schema<PromoCodeEditorChooseItemWidget>& s);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowIcon(const std::shared_ptr<DataNode>& node);
    engine::Connection click_;
    bool listening_ = false;
};
