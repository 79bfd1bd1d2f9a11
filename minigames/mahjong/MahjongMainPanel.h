#pragma once
// The mahjong part of the in-game panel: where the shuffle tool's book sits, and the templates of the light
// bulb's butterfly and the bomb's particles.
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"

class MahjongMainPanel : public SceneBehaviourEx {
public:
    std::string butterflyTemplate;      // resource path
    std::string bombParticlesTemplate;  // resource path
    engine::ui::ObjectRef<engine::GameObject> bookMount;
    engine::Ref<engine::GameObject> book;  // this game's copy of the book

    // A copy of the template resource `path` under bookMount (the panel's own object without one) becomes
    // the book; false (logged) when the template is missing.
    bool PlaceBook(const std::string& path);

    static void Describe(engine::Schema<MahjongMainPanel>& s);
};
