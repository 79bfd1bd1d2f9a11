/*
 * Chooses which visual objects take part in a play. GetIntersectionsPairs finds objects that cover
 * each other; both generators then use those pairs, together with a comparison of names, to keep
 * clashing objects apart. GeneratePlayableObjects draws the objects to find and
 * GenerateUnActiveObjects a further set that clashes neither with them nor within itself. The
 * remaining code looks objects up by name and converts number strings and placement lists.
 */
#include "HOSelections.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "HOGameActivator.h"
#include "HOObject.h"
#include "HOVisualObject.h"
#include "core/text/Randomizer.h"
#include "platform/engine/physics/Collider.h"

namespace {

bool Contains(const std::vector<HOVisualObject*>& list, const HOVisualObject* v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

float Area2D(const engine::Bounds& b) { return b.size().x * b.size().y; }

}  // namespace

std::vector<HOSelections::VisualPair> HOSelections::GetIntersectionsPairs(const std::vector<HOVisualObject*>& list,
                                                                          float r) const {
    std::vector<VisualPair> pairs;
    std::vector<std::optional<engine::Bounds>> boxes;
    boxes.reserve(list.size());
    for (auto* v : list) {
        auto* c = v ? v->gameObject()->GetComponent<engine::Collider>() : nullptr;
        // Objects without a collider get an empty slot, so that boxes and list keep the same
        // indexes; the loops below pass over them.
        boxes.push_back(c ? std::optional<engine::Bounds>(c->bounds()) : std::nullopt);
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        for (std::size_t j = 0; j < list.size(); ++j) {
            if (i == j || !boxes[i] || !boxes[j] || list[i] == list[j]) continue;
            const auto& a = *boxes[i];
            const auto& b = *boxes[j];
            const float w = std::min(a.max().x, b.max().x) - std::max(a.min().x, b.min().x);
            const float h = std::min(a.max().y, b.max().y) - std::max(a.min().y, b.min().y);
            if (w < 0 || h < 0) continue;
            const float overlap = std::fabs(w) * std::fabs(h);
            // Half of the smaller box is enough: with r 0.5, a 2 x 2 box sharing an area of 2 with
            // a 10 x 10 one is paired, though that is 2% of the larger. The test is symmetric and
            // the loops visit both orders, so each pair is listed twice. Depth is ignored.
            if (overlap >= r * Area2D(a) || overlap >= r * Area2D(b)) pairs.emplace_back(list[i], list[j]);
        }
    }
    return pairs;
}

HOVisualObject* HOSelections::GetHOVisualFromHOGameByName(HOGameActivator* hoa, const std::string& name) const {
    if (!hoa) return nullptr;
    // If several objects share the name, the first in the live list is returned.
    for (auto* v : hoa->HOVisualObjectsLive())
        if (v->gameObject()->name() == name) return v;
    return nullptr;
}

engine::GameObject* HOSelections::GetSceneObjectFromHOGameByName(HOGameActivator* hoa, const std::string& name) const {
    auto* v = GetHOVisualFromHOGameByName(hoa, name);
    return v ? v->gameObject() : nullptr;
}

std::vector<HOVisualObject*> HOSelections::GetHOVisualsFromStringList(HOGameActivator* hoa,
                                                                      const std::vector<std::string>& names) const {
    std::vector<HOVisualObject*> out;
    // Unknown names are left out, so the result can be shorter than names and its positions need
    // not match.
    for (const auto& n : names)
        if (auto* v = GetHOVisualFromHOGameByName(hoa, n)) out.push_back(v);
    return out;
}

void HOSelections::FillFrom(std::vector<HOVisualObject*> candidates, std::size_t n,
                            std::vector<HOVisualObject*>& result, const std::vector<VisualPair>& pairs) const {
    // The candidates are a copy, so shuffling leaves the caller's list as it was.
    Randomizer::RandomizeList(candidates);
    for (auto* c : candidates) {
        if (result.size() >= n) return;
        // Checked against the growing result, so objects added in this pass also exclude later
        // candidates.
        if (!Contains(result, c) && !IsObjectDeprecated(c, result, pairs)) result.push_back(c);
    }
}

std::vector<HOVisualObject*> HOSelections::GeneratePlayableObjects(
    HOGameActivator* hoa, int HowMuchGenerate, const std::vector<HOVisualObject*>& OldObjects, float f,
    const std::vector<VisualPair>& DeprecatedPairs, const std::vector<LocationModel::HOItemSettings>& items,
    int playNumber) const {
    // A negative count is treated as 0, since a direct conversion would give a huge size.
    const std::size_t n = static_cast<std::size_t>(std::max(0, HowMuchGenerate));
    // 1. forced objects, highest LocationPlayCount first
    auto settings = items;
    // Sorting puts the highest reached play counts first, so these survive the cut to n below;
    // equal counts keep their given order.
    std::stable_sort(settings.begin(), settings.end(),
                     [](const auto& a, const auto& b) { return a.LocationPlayCount > b.LocationPlayCount; });
    std::vector<HOVisualObject*> forced;
    for (const auto& s : settings) {
        HOObject* owner = nullptr;
        for (auto* o : hoa->HOObjectsLive())
            if (o->gameObject()->name() == s.Name) {
                owner = o;
                break;
            }
        if (!owner) continue;
        auto variants = owner->gameObject()->GetComponentsInChildren<HOVisualObject>();
        // An object is forced from its play count on, not just in that one play; before it, the
        // object has only its ordinary chance.
        if (playNumber < s.LocationPlayCount || variants.empty()) continue;
        HOVisualObject* taken = nullptr;
        // With LocationPlayCount 3 and RepeatCount 2, plays 3 and 4 take the named variant and
        // play 5 onwards a random one. A variant name that matches no child also ends in a random
        // choice.
        if (playNumber < s.LocationPlayCount + s.RepeatCount && !s.Variant.empty())
            for (auto* v : variants)
                if (v->gameObject()->name() == s.Name + s.Variant) taken = v;
        if (!taken) taken = Randomizer::GetRandomElement(variants);
        forced.push_back(taken);
    }
    // 2.
    if (forced.size() > n) forced.resize(n);
    std::vector<HOVisualObject*> result = forced;
    // 3. part of the earlier finds sits out the first pass
    auto old = OldObjects;
    Randomizer::RandomizeList(old);
    // f is the share of earlier finds that may return at once: of 10 with f 0.25, floor(7.5) = 7
    // sit out the first pass and 3 stay in. The shuffle before decides which.
    const auto skip = static_cast<std::size_t>(std::floor((1 - f) * static_cast<float>(old.size())));
    old.resize(std::min(skip, old.size()));
    const auto all = hoa->HOVisualObjectsLive();
    // 4. first pass
    std::vector<HOVisualObject*> candidates;
    for (auto* v : all)
        if (!Contains(old, v)) candidates.push_back(v);
    // The forced objects are already in result, so they count towards n and exclude what clashes
    // with them.
    FillFrom(candidates, n, result, DeprecatedPairs);
    // 5. second pass over everything
    if (result.size() < n) FillFrom(all, n, result, DeprecatedPairs);
    // 6.
    Randomizer::RandomizeList(result);
    return result;
}

std::vector<HOVisualObject*> HOSelections::GenerateUnActiveObjects(
    HOGameActivator* hoa, int HowMuchGenerate, const std::vector<HOVisualObject*>& PlayableObjects,
    const std::vector<VisualPair>& DeprecatedPairs) const {
    auto all = hoa->HOVisualObjectsLive();
    Randomizer::RandomizeList(all);
    std::vector<HOVisualObject*> chosen;
    for (auto* v : all) {
        // Compared as signed numbers, so a count of 0 or less ends the loop at once.
        if (static_cast<int>(chosen.size()) >= HowMuchGenerate) break;
        if (Contains(chosen, v) || IsObjectDeprecated(v, chosen, DeprecatedPairs) ||
            IsObjectDeprecated(v, PlayableObjects, DeprecatedPairs))
            continue;
        chosen.push_back(v);
    }
    return chosen;
}

bool HOSelections::IsObjectDeprecated(const HOVisualObject* hov, const std::vector<HOVisualObject*>& Objects,
                                      const std::vector<VisualPair>& DeprecatedPairs) const {
    // Both ends of a pair are compared, so the answer does not depend on the order in which the
    // pair was stored.
    for (const auto& [a, b] : DeprecatedPairs) {
        if (a.Get() == hov && Contains(Objects, b.Get())) return true;
        if (b.Get() == hov && Contains(Objects, a.Get())) return true;
    }
    return IsObjectDeprecatedByName(hov, Objects);
}

bool HOSelections::IsObjectDeprecatedByName(const HOVisualObject* hov,
                                            const std::vector<HOVisualObject*>& Objects) const {
    if (!hov) return false;
    // Names differing only in the digits around the short name count as the same thing: "lamp1"
    // and "lamp2" never come together through this check.
    const auto shortName = GetShortName(hov->gameObject()->name());
    return std::any_of(Objects.begin(), Objects.end(), [&](const HOVisualObject* o) {
        return o && GetShortName(o->gameObject()->name()) == shortName;
    });
}

std::string HOSelections::GetShortName(const std::string& Name) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // Skips leading digits and stops at the next one: "12lamp3" gives "lamp" and "lamp_2b" gives
    // "lamp_". A name made only of digits is returned whole.
    auto begin = std::find_if_not(Name.begin(), Name.end(), isDigit);
    auto end = std::find_if(begin, Name.end(), isDigit);
    return begin == end ? Name : std::string(begin, end);
}

std::vector<int> HOSelections::GetIntSequanceFromString(const std::string& s) {
    std::vector<int> out;
    std::string piece;
    auto flush = [&] {
        int v = 0;
        auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
        // A piece counts only if it is a number to its last character; "3a", an empty piece or a
        // value too large for int yields 0, which keeps its place in the list.
        out.push_back(ec == std::errc() && p == piece.data() + piece.size() ? v : 0);
        piece.clear();
    };
    for (char c : s) {
        // Each separator closes a piece, so "1, 2" gives 1, 0, 2 because of the empty piece
        // between comma and space. The minus sign separates too: "-5" gives 0, 5.
        if (c == ' ' || c == ',' || c == '.' || c == '-')
            flush();
        else
            piece += c;
    }
    // Closes the last piece, which no separator follows; an empty string therefore gives a single
    // 0.
    flush();
    return out;
}

std::vector<std::pair<int, std::vector<std::string>>> HOPlacements::Placements() const {
    std::vector<std::pair<int, std::vector<std::string>>> out;
    for (const auto& [n, text] : placements) {
        // Rows with the same number are merged at its first appearance: (1, a), (2, b), (1, c)
        // becomes 1 with a and c, then 2 with b.
        auto it = std::find_if(out.begin(), out.end(), [n = n](const auto& e) { return e.first == n; });
        if (it == out.end())
            out.push_back({n, {text}});
        else
            it->second.push_back(text);
    }
    return out;
}

void HOPlacements::SetPlacements(const std::vector<std::pair<int, std::vector<std::string>>>& map) {
    placements.clear();
    // Writes one row per text, so a number with no texts leaves no row and is absent when
    // Placements reads the list back.
    for (const auto& [n, texts] : map)
        for (const auto& t : texts) placements.emplace_back(n, t);
}
