/*
 * Snaps local positions to whole units and wraps dotted text greedily. The Round overloads all end
 * in the one with the z flag, which ignores a null transform. BreakDottedText lengthens a line
 * word by word until its measured width passes the limit, then closes it and tries the same word
 * again on an empty line.
 */
#include "TextFormer.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/GameObject.h"

void TextFormer::Round(engine::Transform* t) { Round(t, false); }

void TextFormer::Round(engine::GameObject* g) {
    if (g) Round(g->transform(), false);
}

void TextFormer::Round(engine::Transform* t, bool z) {
    if (!t) return;
    engine::Vector3 p = t->localPosition();
    // nearbyint rounds halves to the even neighbour and keeps values beyond the int range intact.
    p.x = std::nearbyint(p.x);
    p.y = std::nearbyint(p.y);
    if (z) p.z = std::nearbyint(p.z);
    t->SetLocalPosition(p);
}

void TextFormer::MakeRound(const std::vector<engine::Transform*>& allChildrenInContainer) {
    for (auto* t : allChildrenInContainer) Round(t);
}

std::string TextFormer::BreakDottedText(const std::string& text, float maxWidth, const MeasureWidth& measure,
                                        std::string_view objectName, std::string_view fontName) {
    const std::vector<std::string> words = engine::str::Split(text, '.');
    std::vector<std::string> lines;
    std::string current;
    int count = 0;
    for (std::size_t i = 0; i < words.size();) {
        const std::string& word = words[i];
        // The count, not an empty current, tells whether a line has begun, so an empty word still
        // keeps its dot.
        const std::string trial = count == 0 ? word : current + "." + word;
        // Without a measure function every trial fits and the text stays on one line.
        if (!(measure && measure(trial) > maxWidth)) {
            current = trial;
            ++count;
            ++i;
            continue;
        }
        // With a limit of six characters, "ab.cd.ef" fails at "ef": the line "ab.cd." is stored
        // and "ef" starts the next. The rest is empty only when the word stands alone.
        std::string rest = trial.substr(0, trial.size() - word.size());
        if (!rest.empty()) {
            lines.push_back(std::move(rest));
            current.clear();
            count = 0;
            continue;  // the same word starts the next line
        }
        engine::Debug::LogError("Object: " + std::string(objectName) + " Word: " + word +
                                "is a very big! Please change word or change font : " + std::string(fontName));
        current.clear();
        count = 0;
        ++i;
    }
    if (!current.empty()) lines.push_back(std::move(current));
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        if (i + 1 < lines.size()) out += "\n";
    }
    return out;
}
