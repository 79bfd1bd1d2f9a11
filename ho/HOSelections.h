#pragma once
// Sorts a scene's findable objects before a play: the objects to find, a few decorations that stay in the
// picture untappable, and the rest. Forced objects of the location's item settings come first; part of the
// objects found in earlier plays sit out the first pass; two objects whose colliders overlap too much, or
// whose names differ only by digits, never share a play.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LocationModel.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"

class HOGameActivator;
class HOGame;
class HOVisualObject;

class HOSelections : public Singleton<HOSelections> {
public:
    using VisualPair = std::pair<engine::Ref<HOVisualObject>, engine::Ref<HOVisualObject>>;
    static inline const char* RegexName = "\\D+";

    // Every ordered pair whose collider boxes overlap by at least `ratio` of either box's area (so each
    // clash is listed both ways).
    std::vector<VisualPair> GetIntersectionsPairs(const std::vector<HOVisualObject*>& visObject,
                                                  float HouMuchAreaSizeIsDeprecated) const;
    HOVisualObject* GetHOVisualFromHOGameByName(HOGameActivator* hoa, const std::string& name) const;
    engine::GameObject* GetSceneObjectFromHOGameByName(HOGameActivator* hoa, const std::string& name) const;
    std::vector<HOVisualObject*> GetHOVisualsFromStringList(HOGameActivator* hoa,
                                                            const std::vector<std::string>& names) const;

    // The objects to find in play number `playNumber` (completions + 1) of a location with `items`.
    std::vector<HOVisualObject*> GeneratePlayableObjects(HOGameActivator* hoa, int HowMuchGenerate,
                                                         const std::vector<HOVisualObject*>& OldObjects,
                                                         float HowMuchObjectsAreUsedFromPrevGameFrom_01f,
                                                         const std::vector<VisualPair>& DeprecatedPairs,
                                                         const std::vector<LocationModel::HOItemSettings>& items,
                                                         int playNumber) const;
    std::vector<HOVisualObject*> GenerateUnActiveObjects(HOGameActivator* hoa, int HowMuchGenerate,
                                                         const std::vector<HOVisualObject*>& PlayableObjects,
                                                         const std::vector<VisualPair>& DeprecatedPairs) const;

    bool IsObjectDeprecated(const HOVisualObject* hovObject, const std::vector<HOVisualObject*>& Objects,
                            const std::vector<VisualPair>& DeprecatedPairs) const;
    bool IsObjectDeprecatedByName(const HOVisualObject* hovObject, const std::vector<HOVisualObject*>& Objects) const;
    // The first run of non-digits of the name, or the whole name when it has none.
    static std::string GetShortName(const std::string& Name);
    // Pieces between blanks, commas, full stops and hyphens (empty ones kept), each read as an int (0: none).
    static std::vector<int> GetIntSequanceFromString(const std::string& s);

private:
    // Appends candidates in a random order until `result` holds n.
    void FillFrom(std::vector<HOVisualObject*> candidates, std::size_t n, std::vector<HOVisualObject*>& result,
                  const std::vector<VisualPair>& pairs) const;
};

// Object names per number.
class HOPlacements {
public:
    std::vector<std::pair<int, std::string>> placements;

    std::vector<std::pair<int, std::vector<std::string>>> Placements() const;
    void SetPlacements(const std::vector<std::pair<int, std::vector<std::string>>>& map);
};
