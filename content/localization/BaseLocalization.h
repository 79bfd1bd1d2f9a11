#pragma once
// Localisers: scene components that put the current locale's item of their id on the label, sprite or text mesh
// they sit on. Window and scene templates set their ids; code that changes a label's meaning sets `ID` and calls
// OnLocalize().
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/serial/Serial.h"

namespace engine {
class Camera;
class PlainTextMesh;
namespace ui {
class UILabel;
class UISprite;
class UITable;
class UIWidget;
}  // namespace ui
}  // namespace engine

class BaseLocalization : public SceneBehaviourEx {
public:
    std::string ID;
    engine::Ref<engine::Component> Target;
    bool mStarted = false;

    // Localises again with the current locale, first looking for the target and id when not started.
    virtual void OnLocalize();
    // The kind-specific work.
    virtual void OnLocalize(engine::Component* component) {}
    // Finds the target and checks the id; warns when either is missing.
    virtual void InitComponentAndID();

    static void Describe(engine::Schema<BaseLocalization>& s);

protected:
    void Start() override;
    // The target when none is assigned: the object's widget, else its plain text mesh.
    virtual engine::Component* FindTarget();
};

class GUILocalization : public BaseLocalization {
public:
    std::vector<engine::Ref<engine::ui::UIWidget>> UpdateAnchors;
    engine::Ref<engine::ui::UITable> UpdateTable;

    void OnLocalize(engine::Component* component) override;
    using BaseLocalization::OnLocalize;

    static void Describe(engine::Schema<GUILocalization>& s);

protected:
    void OnEnable() override;

private:
    void LocalizeLabel(engine::ui::UILabel* label);
    void LocalizeSprite(engine::ui::UISprite* sprite);
};

class GUIStyleTextMounter : public BaseLocalization {
public:
    bool preloadDigits = false;

    // Applies a true-type style to any label; its text stays.
    static void OnLocalize(engine::ui::UILabel* label, const std::string& StyleID, bool preloadDigits);
    void OnLocalize(engine::ui::UILabel* label) { OnLocalize(label, ID, preloadDigits); }
    void OnLocalize(engine::Component* component) override;
    using BaseLocalization::OnLocalize;

    static void Describe(engine::Schema<GUIStyleTextMounter>& s);

protected:
    void OnEnable() override;
};

class SceneLocalization : public BaseLocalization {
public:
    static inline engine::Ref<engine::Camera> SceneCamera;

    void OnLocalize(engine::Component* component) override;
    using BaseLocalization::OnLocalize;

    static void Describe(engine::Schema<SceneLocalization>& s);

protected:
    void Start() override;
};

class SceneStyleTextMounter : public BaseLocalization {
public:
    static inline engine::Ref<engine::Camera> SceneCamera;
    engine::Ref<engine::Camera> observeCamera;
    // Raised after the text mesh was styled.
    engine::Event<SceneStyleTextMounter*> OnLocalized;

    engine::Camera* curCamera() const { return observeCamera ? observeCamera.Get() : SceneCamera.Get(); }
    void OnLocalize(engine::Component* component) override;
    using BaseLocalization::OnLocalize;

    static void Describe(engine::Schema<SceneStyleTextMounter>& s);

protected:
    void Start() override;
    void OnDestroyed() override;
    engine::Component* FindTarget() override;
};
