#pragma once
// An alternative set of findable objects of a scene; one group is activated per play.
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"

class HOObject;

class HOGroup : public SceneBehaviourEx {
public:
    std::vector<engine::ui::ObjectRef<HOObject>> HOObjects;         // authored
    engine::ui::ObjectRef<engine::GameObject> silhuettesPreloader;  // authored; read by the silhouette mode
    bool isActive = false;
    static inline engine::Ref<HOGroup> currentActive;

    bool IsActive() const { return isActive; }
    static HOGroup* CurrentActive() { return currentActive.Get(); }
    // The authored objects that exist, in order.
    std::vector<HOObject*> Objects() const;
    void Activate();

    static void Describe(engine::Schema<HOGroup>& s);

protected:
    void OnCreate() override;
};
