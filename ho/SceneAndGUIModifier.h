#pragma once
// A hidden-object play mode as a value: the scene modifiers (mirror, night, fog, differences, morph) and
// the display modifiers (how the objects to find are listed), each in the order added, without duplicates.
#include <memory>
#include <string>
#include <vector>

#include "core/state/ICloneable.h"
#include "platform/serial/Serial.h"

class SceneAndGUIModifier : public ICloneable {
public:
    enum class SceneModifier {
        HOClassicGame = 0,
        HOMirrorGame = 1,
        HODiffGame = 2,
        HONightGame = 3,
        HOWanderingFogGame = 5,
        HOMorphGame = 6
    };
    enum class GUIModifier {
        PictureMode = 0,
        TextMode = 1,
        TextMixMode = 2,
        TextDiffMode = 3,
        TextCrazyLetterMode = 4,
        TextUpDown = 5,
        TextRightLeft = 6,
        TextMorphMode = 7,
        TextOneWord = 8,
        RedReward = 9
    };

    SceneAndGUIModifier() = default;
    SceneAndGUIModifier(const SceneAndGUIModifier& src) = default;
    SceneAndGUIModifier& operator=(const SceneAndGUIModifier&) = default;
    explicit SceneAndGUIModifier(SceneModifier m) { Add(m); }
    explicit SceneAndGUIModifier(GUIModifier m) { Add(m); }

    const std::vector<SceneModifier>& SceneModifiers() const { return sceneModifiers; }
    const std::vector<GUIModifier>& GUIModifiers() const { return guiModifiers; }

    // A value already present is refused with a logged error.
    SceneAndGUIModifier& Add(SceneModifier m);
    SceneAndGUIModifier& Add(GUIModifier m);
    SceneAndGUIModifier& Remove(SceneModifier m);
    SceneAndGUIModifier& Remove(GUIModifier m);
    bool Contains(SceneModifier m) const;
    bool Contains(GUIModifier m) const;
    bool IsEmpty() const { return sceneModifiers.empty() && guiModifiers.empty(); }
    // Removes values without a name and repeats of a value (a damaged save); says what went, one line each.
    std::vector<std::string> DropInvalid();

    std::shared_ptr<ICloneable> Clone() override { return std::make_shared<SceneAndGUIModifier>(*this); }
    virtual std::string ToString() const;
    // The names, each followed by one blank ("" without any), as the analytics reports carry them.
    std::string SceneModifiersText() const;
    std::string GUIModifiersText() const;

    static const char* Name(SceneModifier m);
    static const char* Name(GUIModifier m);
    static bool IsKnown(SceneModifier m);
    static bool IsKnown(GUIModifier m);

    static void Describe(engine::Schema<SceneAndGUIModifier>& s);

    friend bool operator==(const SceneAndGUIModifier& a, const SceneAndGUIModifier& b) {
        return a.sceneModifiers == b.sceneModifiers && a.guiModifiers == b.guiModifiers;
    }

private:
    std::vector<SceneModifier> sceneModifiers;
    std::vector<GUIModifier> guiModifiers;
};
