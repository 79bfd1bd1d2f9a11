#pragma once
// Puts an effect's materials at a render queue, to draw it between interface panels: its own queue, or
// the queue of the panel above it plus an increment, followed every frame when monitored. The queue goes
// on private copies of the renderer's materials, which the script owns.
#include <memory>
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Material.h"
#include "platform/engine/objects/Renderer.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/panels/UIPanel.h"

class SetRenderQueue : public engine::Behaviour {
public:
    bool setQueueFromPanel = false;
    int panelIncrementrenderQueue = 0;
    int renderQueue = 3000;
    bool monitorQueueFromPanel = false;
    std::vector<std::shared_ptr<engine::Material>> mMats;
    engine::Ref<engine::ui::UIPanel> cachedPanel;

    void SetRenderingQueue(int queue);
    // The panel's starting queue plus the increment; nothing without a panel.
    void SetRenderingQueue();

    static void Describe(engine::Schema<SetRenderQueue>& s);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    int PanelQueue() const;
    void Monitor();
    engine::Renderer* TargetRenderer() const;
    std::vector<std::shared_ptr<engine::Material>> shared_;  // the renderer's own materials, before the copies
    engine::Connection update_{};
    bool monitoring_ = false;
};
