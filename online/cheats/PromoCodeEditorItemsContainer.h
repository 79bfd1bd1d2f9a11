#pragma once
// The promo-code editor's reward rows: a reward row names one item (its data path) and a count; a save row
// holds free text, sent as the two lines "#save#;1" and "<text>;1". The container lays its rows out in a
// grid, one frame after every change.
#include <memory>
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "core/state/DataNode.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIScrollView.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIInput.h"
#include "platform/ui/widgets/UISprite.h"

// The label a node shows in the editor: a leaf's localised name when it has one, else the node's name.
std::string PromoEditorRowName(const DataNode& node);

class PromoCodeEditorItem : public SceneBehaviourEx {
public:
    static inline const std::string SaveMarker = "#save#";

    engine::ui::ObjectRef<engine::ui::UISprite> ItemIcon;
    engine::ui::ObjectRef<engine::ui::UILabel> ItemName;
    engine::ui::ObjectRef<engine::ui::UIInput> ItemCountInputLabel;
    std::string npcModelAtlas = "MonsterFaces";  // pictures of townsfolk and monsters, by node name
    std::string Path;                            // the reward's data path

    // Shows the node: its picture (an item's, or the townsfolk's of that name), its name, count "1".
    virtual void Init(const std::shared_ptr<DataNode>& node);
    virtual bool IsSave() const { return false; }
    // The input's text; "" without one.
    std::string InputText() const;

    static void Describe(engine::Schema<PromoCodeEditorItem>& s);
};

class PromoCodeEditorItemSave : public PromoCodeEditorItem {
public:
    void Init(const std::shared_ptr<DataNode>& node) override;
    bool IsSave() const override { return true; }
    // The input's text becomes the path when submitted.
    void OnSubmit();

    static void Describe(engine::Schema<PromoCodeEditorItemSave>& s);
};

class PromoCodeEditorItemsContainer : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UIGrid> Grid;
    engine::ui::ObjectRef<engine::ui::UIScrollView> ScrollView;
    engine::ui::ObjectRef<engine::GameObject> ListWidgetTemplate, ListSaveWidgetTemplate;
    std::vector<engine::Ref<PromoCodeEditorItem>> items;

    // A reward row for the node (a save row for the node named "#save#"); null without its template.
    PromoCodeEditorItem* AddItem(const std::shared_ptr<DataNode>& node);
    void RemoveItem(PromoCodeEditorItem* row);
    void Clear();
    // The rows alive, in order.
    std::vector<PromoCodeEditorItem*> Rows() const;

    static void Describe(engine::Schema<PromoCodeEditorItemsContainer>& s);

protected:
    void Start() override;

private:
    void LayOutNextFrame();
};
