/*
 * Gives an effect's renderer private material copies with a chosen render queue. OnEnable applies
 * the fixed queue at once, or schedules a panel lookup that applies the panel's queue and may
 * start the monitoring. Both ways end in SetRenderingQueue(int), which stores the queue in
 * renderQueue; Monitor compares against that value, so copies are rebuilt only when the panel's
 * queue has changed.
 */
#include "gui/helpers/SetRenderQueue.h"

#include "core/startup/InstancesManager.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/tween/TweenEngine.h"

engine::Renderer* SetRenderQueue::TargetRenderer() const {
    // A renderer on the object itself wins; the particle system's renderer is the fallback.
    if (auto* r = GetComponent<engine::Renderer>()) return r;
    auto* ps = GetComponent<engine::ParticleSystem>();
    return ps ? ps->GetComponent<engine::Renderer>() : nullptr;
}

void SetRenderQueue::OnEnable() {
    if (!setQueueFromPanel) {
        SetRenderingQueue(renderQueue);
        return;
    }
    engine::Ref<SetRenderQueue> self(this);
    engine::TweenEngine::delayedCall(
        gameObject(),
        [self] {
            // The call runs later, when the component may be gone, so it is looked up again
            // through the reference.
            auto* s = self.Get();
            if (!s) return;
            s->cachedPanel = engine::ui::UIPanel::Find(s->transform());
            s->SetRenderingQueue();
            // The flag keeps a second enabling from adding another handler, which would overwrite
            // update_ and leave OnDestroy able to remove only the newer one.
            if (s->monitorQueueFromPanel && !s->monitoring_) {
                s->monitoring_ = true;
                s->update_ = InstancesManager::OnUpdate.Add([self] {
                    if (auto* x = self.Get()) x->Monitor();
                });
            }
        },
        1);
}

int SetRenderQueue::PanelQueue() const {
    auto* panel = cachedPanel.Get();
    // A starting queue of 3000 with an increment of 5 gives 3005.
    return panel ? panel->startingRenderQueue() + panelIncrementrenderQueue : 0;
}

void SetRenderQueue::Monitor() {
    if (cachedPanel && PanelQueue() != renderQueue) SetRenderingQueue();
}

void SetRenderQueue::SetRenderingQueue() {
    if (cachedPanel) SetRenderingQueue(PanelQueue());
}

void SetRenderQueue::SetRenderingQueue(int queue) {
    renderQueue = queue;
    auto* renderer = TargetRenderer();
    if (!renderer) return;
    // The originals are read only while no copies exist. Afterwards the renderer holds the copies,
    // and reading them back would lose the originals.
    if (mMats.empty()) shared_ = renderer->sharedMaterials();
    mMats.clear();
    std::vector<std::shared_ptr<engine::Material>> copies;
    for (const auto& m : shared_) {
        if (!m) continue;
        // Copies are made from the originals each time, so changes made to earlier copies do not
        // carry over.
        auto copy = std::make_shared<engine::Material>(*m);
        copy->renderQueue = queue;
        copies.push_back(copy);
    }
    mMats = copies;
    renderer->SetSharedMaterials(std::move(copies));
}

void SetRenderQueue::OnDestroy() {
    InstancesManager::OnUpdate.Remove(update_);
    mMats.clear();
}

QM_COMPONENT(SetRenderQueue, "SetRenderQueue");

void SetRenderQueue::Describe(engine::Schema<SetRenderQueue>& s) {
    s.RoundsNumbers()
        .Field("setQueueFromPanel", &SetRenderQueue::setQueueFromPanel)
        .Field("panelIncrementrenderQueue", &SetRenderQueue::panelIncrementrenderQueue)
        .Field("renderQueue", &SetRenderQueue::renderQueue)
        .Field("monitorQueueFromPanel", &SetRenderQueue::monitorQueueFromPanel);
}
