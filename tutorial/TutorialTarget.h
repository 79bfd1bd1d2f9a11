#pragma once
// The base of every tutorial step: a scene script on a window template or a scene object that serves one stage
// by name. Created while its stage is unfinished, it registers with TutorialController and asks Init whether
// to stay; a step whose stage is done, missing, or whose Init refuses removes itself at its start. The
// controller launches it when its stage is current; the step shows the stage's arrow and message, learns
// that the player did what was asked, and finishes the stage.
#include <memory>
#include <string>

#include "TutorialStageModel.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"

class TutorialArrowWindow;

class TutorialTarget : public SceneBehaviourEx {
public:
    using Stage = std::shared_ptr<TutorialStageModel>;

    TutorialTarget() = default;
    explicit TutorialTarget(std::string name) : Name(std::move(name)) {}

    std::string Name;                                               // the stage's node name
    engine::ui::ObjectRef<engine::GameObject> ArrowAttentedObject;  // what the arrow points at; may be absent
    bool Active = false;                                            // the step is running

    // The stage, cached once found; logs "Tutorial system does not have |<Name>| tutorial" and answers null
    // (asking again next time) when there is none.
    Stage Tutorial();
    engine::GameObject* ArrowTarget() { return ArrowAttentedObject.Get(this); }
    TutorialArrowWindow* ArrowWindow() const { return tutorialArrowWindow_.Get(); }

    // Removes this component only; steps owning more override it.
    virtual void Destroy();
    // Whether to stay once registered; a step wires its handlers here. The bare base refuses.
    virtual bool Init() { return false; }
    // Shows the stage's arrow and message and marks the step running.
    virtual void Launch(const Stage& stage);
    // Hides the arrow and message, completes the stage and stops.
    virtual void Finish(const Stage& stage);
    virtual void MakeComplete(const Stage& stage);
    // Hands over to whatever stage is current now.
    virtual void LaunchNext();

    static void Describe(engine::Schema<TutorialTarget>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;
    void Start() override;
    bool ShouldBeDestroyed() const { return shouldBeDestroyed_; }

private:
    Stage tutorial_;
    engine::Ref<TutorialArrowWindow> tutorialArrowWindow_;
    bool shouldBeDestroyed_ = false;
};

// A step of a chain: launches, finishes and completes its own stage, and can hand over to the next step.
class TutorialAdapter : public TutorialTarget {
public:
    using TutorialTarget::Finish;
    using TutorialTarget::Launch;
    using TutorialTarget::MakeComplete;
    using TutorialTarget::TutorialTarget;

    bool Init() override { return true; }
    // The step that follows this one; none in the base.
    virtual TutorialAdapter* NextTutorial() { return nullptr; }
    virtual void Launch() { Launch(Tutorial()); }
    virtual void Finish() { Finish(Tutorial()); }
    virtual void MakeComplete() { MakeComplete(Tutorial()); }
    // Launches the next step once NextTutorial answers one: checked now and after the end of every frame,
    // until it does or this object goes.
    virtual void StartNextTutorial();
    // Launches after the end of the `frames`-th frame from now; at once for 0 or less.
    void LaunchDelayed(int frames);
};

// A chain step of which one object of class T is live at a time: T::Instance() is it, or null.
template <class T>
class TutorialSingletonAdapter : public TutorialAdapter {
public:
    using TutorialAdapter::TutorialAdapter;
    static T* Instance() { return instance_.Get(); }

protected:
    void OnCreate() override {
        TutorialAdapter::OnCreate();
        instance_ = static_cast<T*>(this);
    }
    void OnDestroyed() override {
        TutorialAdapter::OnDestroyed();
        // A newer object of T may already have taken the place; destroying either clears it.
        instance_.Reset();
    }

private:
    static inline engine::Ref<T> instance_;
};

// Placed in scenes: runs the current stage once the scene's loading cover has faded, unless the scene ends
// first. Removes itself when the whole tutorial is complete.
class TutorialControllerExecuter : public SceneBehaviourEx {
public:
    virtual void OnLevelEnding();
    virtual void OnLevelLoadedAndFadeWasHidden();

    static void Describe(engine::Schema<TutorialControllerExecuter>&) {}

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    bool listening_ = false;
};
