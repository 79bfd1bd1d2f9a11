#pragma once
// The amulet part of the main interface's timed column: a pad per active amulet, in activation order,
// following activations and endings.
#include <map>
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "gui/town/TownColumns.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIScrollView.h"
#include "player/PlayerInfoModifiers.h"

class AmuletPadItem;

class AmuletsList : public SceneBehaviourEx, public ITimedColumnPart {
public:
    engine::ui::ObjectRef<engine::ui::UIScrollView> scroll;
    engine::ui::ObjectRef<engine::ui::UIGrid> grid;
    engine::ui::ObjectRef<engine::GameObject> amuletTemplate;

    void Init() override;
    // Pads for the amulets active now, shown at once; later activations add hidden pads.
    void Show() override { InitAmulets(); }
    void InitAmulets();
    // The pad of the amulet at the full path, or null.
    AmuletPadItem* GetAmuletPadItem(const std::string& amuletName) const;
    // The pads in the order they were added.
    std::vector<AmuletPadItem*> Pads() const;

    static void Describe(engine::Schema<AmuletsList>& s);

protected:
    void OnDestroy() override;

private:
    void AddAmulet(const std::shared_ptr<PlayerInfoModifiers::Modifier>& mod, bool show);

    struct Entry {
        engine::Ref<AmuletPadItem> pad;
        std::shared_ptr<PlayerInfoModifiers::Modifier> mod;
    };
    std::vector<Entry> amuletsAliases;
    std::weak_ptr<PlayerInfoModifiers> modifiers_;
    engine::Connection added_{};
};
