/*
 * Keeps a play mode as two ordered lists, one of scene modifiers and one of display modifiers. Add
 * and Remove change them and return the object so that calls can be chained. Lists filled through
 * the described fields bypass Add's duplicate check, and DropInvalid restores the rule that each
 * value is named and unique. Name decides which values count as known, and the text methods build
 * on it too.
 */
#include "SceneAndGUIModifier.h"

#include <algorithm>

#include "platform/base/Log.h"

using SM = SceneAndGUIModifier::SceneModifier;
using GM = SceneAndGUIModifier::GUIModifier;

// A refused value leaves the list and its order untouched, and the chain goes on. Order matters to
// operator==: mirror then night differs from night then mirror.
SceneAndGUIModifier& SceneAndGUIModifier::Add(SceneModifier m) {
    if (Contains(m))
        engine::Debug::LogError("This addittion already here!");
    else
        sceneModifiers.push_back(m);
    return *this;
}

SceneAndGUIModifier& SceneAndGUIModifier::Add(GUIModifier m) {
    if (Contains(m))
        engine::Debug::LogError("This guiMode already here!");
    else
        guiModifiers.push_back(m);
    return *this;
}

// Removing an absent value does nothing. Removing and adding a value again moves it to the end,
// which can make two otherwise equal modes differ.
SceneAndGUIModifier& SceneAndGUIModifier::Remove(SceneModifier m) {
    std::erase(sceneModifiers, m);
    return *this;
}

SceneAndGUIModifier& SceneAndGUIModifier::Remove(GUIModifier m) {
    std::erase(guiModifiers, m);
    return *this;
}

bool SceneAndGUIModifier::Contains(SceneModifier m) const {
    return std::find(sceneModifiers.begin(), sceneModifiers.end(), m) != sceneModifiers.end();
}

bool SceneAndGUIModifier::Contains(GUIModifier m) const {
    return std::find(guiModifiers.begin(), guiModifiers.end(), m) != guiModifiers.end();
}

// A new enumerator needs its case here: without one its name is "", IsKnown rejects it and
// DropInvalid removes it from loaded modes. The number 4 has no scene modifier and is treated that
// way.
const char* SceneAndGUIModifier::Name(SceneModifier m) {
    switch (m) {
        case SM::HOClassicGame:
            return "HOClassicGame";
        case SM::HOMirrorGame:
            return "HOMirrorGame";
        case SM::HODiffGame:
            return "HODiffGame";
        case SM::HONightGame:
            return "HONightGame";
        case SM::HOWanderingFogGame:
            return "HOWanderingFogGame";
        case SM::HOMorphGame:
            return "HOMorphGame";
    }
    return "";
}

const char* SceneAndGUIModifier::Name(GUIModifier m) {
    switch (m) {
        case GM::PictureMode:
            return "PictureMode";
        case GM::TextMode:
            return "TextMode";
        case GM::TextMixMode:
            return "TextMixMode";
        case GM::TextDiffMode:
            return "TextDiffMode";
        case GM::TextCrazyLetterMode:
            return "TextCrazyLetterMode";
        case GM::TextUpDown:
            return "TextUpDown";
        case GM::TextRightLeft:
            return "TextRightLeft";
        case GM::TextMorphMode:
            return "TextMorphMode";
        case GM::TextOneWord:
            return "TextOneWord";
        case GM::RedReward:
            return "RedReward";
    }
    return "";
}

bool SceneAndGUIModifier::IsKnown(SceneModifier m) { return *Name(m) != '\0'; }
bool SceneAndGUIModifier::IsKnown(GUIModifier m) { return *Name(m) != '\0'; }

namespace {
// Keeps the first occurrence of each known value, in order. Scene modifiers 1, 4, 1 become just 1,
// with the lines "the unknown scene modifier 4" and "a repeated scene modifier HOMirrorGame".
// Unknown values are reported by number because they have no name.
template <class M>
void DropInvalidOf(std::vector<M>& list, const char* what, std::vector<std::string>& dropped) {
    std::vector<M> kept;
    for (const M m : list) {
        const bool known = SceneAndGUIModifier::IsKnown(m);
        if (known && std::find(kept.begin(), kept.end(), m) == kept.end()) {
            kept.push_back(m);
            continue;
        }
        dropped.push_back(std::string(known ? "a repeated " : "the unknown ") + what + " " +
                          (known ? SceneAndGUIModifier::Name(m) : std::to_string(static_cast<int>(m))));
    }
    list = std::move(kept);
}
}  // namespace

// Both passes append to the same list, so lines about scene modifiers come first; an empty result
// means nothing was removed.
std::vector<std::string> SceneAndGUIModifier::DropInvalid() {
    std::vector<std::string> dropped;
    DropInvalidOf(sceneModifiers, "scene modifier", dropped);
    DropInvalidOf(guiModifiers, "display modifier", dropped);
    return dropped;
}

// Mirror with text mode gives "SceneModifiers:HOMirrorGame GUIModifiers:TextMode ", the closing
// blank included.
std::string SceneAndGUIModifier::ToString() const {
    std::string out = "SceneModifiers:";
    for (const auto m : sceneModifiers) out += std::string(Name(m)) + " ";
    out += "GUIModifiers:";
    for (const auto m : guiModifiers) out += std::string(Name(m)) + " ";
    return out;
}

std::string SceneAndGUIModifier::SceneModifiersText() const {
    std::string out;
    for (auto m : sceneModifiers) out += std::string(Name(m)) + " ";
    return out;
}

std::string SceneAndGUIModifier::GUIModifiersText() const {
    std::string out;
    for (auto m : guiModifiers) out += std::string(Name(m)) + " ";
    return out;
}

QM_SERIALIZABLE(SceneAndGUIModifier, "SceneAndGUIModifier, Quillmere");

void SceneAndGUIModifier::Describe(engine::Schema<SceneAndGUIModifier>& s) {
    s.Field("sceneModifiers", &SceneAndGUIModifier::sceneModifiers)
        .Field("guiModifiers", &SceneAndGUIModifier::guiModifiers);
}
