#pragma once
// Anchors listed objects again a few frames after its window learnt its real size, then removes itself.
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

class AnchorUpdater : public SceneBehaviourEx {
public:
    engine::Ref<::ViewController> Window;
    std::vector<engine::Ref<engine::GameObject>> Anchors;
    int WaitFrames = 0;

    // A toolkit anchor that runs once is enabled again (pixel-perfect a frame later when asked); else a
    // widget's anchors are updated (pixel-perfect at once when asked); else a table is laid out again.
    static void UpdateAnchor(engine::GameObject* obj, bool withMakePixelPerfect);
    static void UpdateAnchors(const std::vector<engine::Ref<engine::GameObject>>& list);

    static void Describe(engine::Schema<AnchorUpdater>& s);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnActualSizeInit(::ViewController*);
    engine::Routine Run();
    engine::Connection sizeInit_;
    engine::Ref<::ViewController> subscribed_;
};
