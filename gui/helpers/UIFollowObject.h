#pragma once
// Interface labels that follow objects of the scene: each frame the label moves to its object's screen
// point and, with checkDistance, fades between fadeDistance and hideDistance from the camera. The sorter
// gives the followers' widgets consecutive depths, nearest on top.
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/engine/objects/Camera.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/widgets/UIWidget.h"

class UIFollowObject : public engine::Behaviour {
public:
    engine::ui::ObjectRef<engine::Camera> mainCamera;
    engine::ui::ObjectRef<engine::GameObject> attach;
    engine::Vector3 offset{};
    bool checkDistance = false;
    float hideDistance = 20;  // world units
    float fadeDistance = 15;
    bool constantScale = false;  // not used
    engine::Ref<engine::Transform> controlTransform;
    engine::Ref<engine::Transform> followTransform;
    engine::Ref<engine::ui::UIWidget> myControl;

    engine::Camera* Camera() const { return mainCamera.Get(this); }

    static void Describe(engine::Schema<UIFollowObject>& s);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool registered_ = false;
};

class UIFollowObjectSorter : public SceneBehaviourEx {
public:
    struct FollowSortRecord {
        float distance = 0;
        engine::Ref<UIFollowObject> follow;
        engine::Ref<engine::ui::UIWidget> control;
        // Farthest first.
        int CompareTo(const FollowSortRecord& other) const {
            return other.distance < distance ? -1 : (other.distance > distance ? 1 : 0);
        }
    };

    static inline std::vector<FollowSortRecord> list;
    // Made on first use while the game runs, as the object "Follow Object Sorter".
    static UIFollowObjectSorter* Instance();
    static void Register(UIFollowObject* follower);
    static void Unregister(UIFollowObject* follower);
    // Re-sorts and gives the depths now (the sorter does it every frame).
    static void Sort();

protected:
    void OnCreate() override;
    void OnDestroyed() override;
    void Update() override { Sort(); }

private:
    static inline engine::Ref<UIFollowObjectSorter> _instance;
};
