#pragma once
// Hides its object until the player reaches MinLevel; shows it (and re-lays its grid) once reached.
#include "core/scripts/SceneBehaviourEx.h"
#include "gui/town/TownColumns.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"

namespace engine::ui {
class UIGrid;
}

class LevelLock : public SceneBehaviourEx, public ILevelLock {
public:
    int MinLevel = 0;
    // Lays out the object's siblings; the nearest grid among the parents when the template sets none.
    engine::ui::ObjectRef<engine::ui::UIGrid> grid;

    void SetMinLevel(int level) override { MinLevel = level; }
    void Init() override;
    void OnLevelChanged();

    static void Describe(engine::Schema<LevelLock>& s);

protected:
    void OnEnable() override { Init(); }
    void OnDestroyed() override;

private:
    engine::Connection level_{};
    bool listening_ = false;
};
