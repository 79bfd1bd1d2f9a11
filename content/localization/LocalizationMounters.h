#pragma once
// Start-time mounters of atlas sprites and atlas fonts, and the placeholder label of an input field.
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"
#include "platform/serial/Serial.h"

namespace engine {
class AtlasSprite;
class TextMesh;
namespace ui {
class UIEventListener;
class UIInput;
class UILabel;
}  // namespace ui
}  // namespace engine

class LocalizationSpriteMounter : public engine::Behaviour {
public:
    std::string LocalizationSpriteName;
    bool makePixelPerfect = true;
    engine::Ref<engine::GameObject> templateSprite;  // not read
    engine::Ref<engine::AtlasSprite> sprite;

    virtual void Init();

    static void Describe(engine::Schema<LocalizationSpriteMounter>& s);

protected:
    void Start() override { Init(); }
};

class LocalizationStyleStringMounter : public engine::Behaviour {
public:
    std::string Style;
    engine::Ref<engine::TextMesh> textMesh;

    virtual void Init();

    static void Describe(engine::Schema<LocalizationStyleStringMounter>& s);

protected:
    void Start() override { Init(); }
};

class LocalizedUIInputDefaultValue : public SceneBehaviourEx {
public:
    engine::Ref<engine::ui::UIInput> Input;
    engine::Ref<engine::ui::UILabel> Label;
    engine::Ref<engine::ui::UIEventListener> EventTrigger;

    // Wires the input's submit and click handlers; a template's event calls it once.
    void Execute();
    void OnClick();
    void OnSubmit();
};
