#pragma once
// The town map step that shows the first quest's sector: the map camera glides to the sector, then the
// stage's arrow and message show; a press on the step's object ends the stage, counted only once the first
// quest's window step ("Tutorial2") is complete.
#include "platform/base/Event.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/ui/UIFields.h"
#include "tutorial/TutorialTarget.h"

class InputSink;

class TargetTutorial3 : public TutorialTarget {
public:
    static inline const std::string AfterStage = "Tutorial2";
    static constexpr float GlideSeconds = 0.5f;  // scaled game time, linear

    engine::ui::ObjectRef<engine::GameObject> MapSector;  // the sector of the town map the camera glides to

    TargetTutorial3() : TutorialTarget("Tutorial3") {}
    // Listens to the press of its own object's input sink; the step cannot run without one.
    bool Init() override;
    // Input off while the camera glides; then input on and the stage's arrow and message.
    void Launch(const Stage& stage) override;
    void OnDown(engine::GameObject* sender);
    bool Gliding() const { return gliding_; }

    static void Describe(engine::Schema<TargetTutorial3>& s);

protected:
    void OnDestroyed() override;

private:
    engine::Routine Glide(Stage stage);
    void StopListening();
    engine::Ref<InputSink> sink_;
    engine::Connection down_{};
    bool gliding_ = false;
};
