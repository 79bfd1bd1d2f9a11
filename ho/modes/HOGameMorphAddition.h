#pragma once
// The morph play: the objects come in pairs by play order that take turns, one fading in while the other
// fades out. Taking one takes the pair; the play is won when every pair is taken. Only the bulb and the
// flare tools stay in the HUD.
#include <functional>
#include <string>
#include <vector>

#include "HOGameStandartSurveyAddition.h"
#include "HOVisualObjectMorph.h"

class HOObject;

class HOGameMorphAddition : public HOGameStandartSurveyAddition {
public:
    struct MorphPair {
        engine::Ref<HOVisualObjectMorph> item1, item2;
        bool isStarted = false;
        bool IsStarted() const { return isStarted; }
        bool IsFinished() const;
        bool Contains(const HOVisualObjectMorph* item) const { return item1.Get() == item || item2.Get() == item; }
        void StartAnimation();
    };

    // The tools that stay usable in a morph play.
    static const std::vector<std::string>& KeptTools();
    // Hides every HUD tool button but the named ones, moving them to the end of the grid; installed by
    // the HUD's library.
    static inline std::function<void(const std::vector<std::string>& kept)> hideToolButtons;

    std::vector<MorphPair> morphPairs;

    explicit HOGameMorphAddition(HOGame* game);
    ~HOGameMorphAddition() override;

    void DestroyAddition() override;
    void OnHoGameInitialized();
    void OnObjectChanged(HOObject* previous, HOObject* next);
    bool CheckWin() const;
    void DiasableHints();

private:
    void Unsubscribe();
    engine::Connection initialized_{}, changed_{};
};
