#pragma once
// Static helpers used by every feature. This header holds the value, text, date and collection members;
// the scene-object, colour, geometry and camera members join the class in their own section below and are
// defined in their own source file.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/state/ValueTraits.h"

// Scene objects, geometry and cameras: what their declarations below need.
#include "platform/base/Math.h"
#include "platform/engine/objects/GameObject.h"

namespace engine {
class AtlasSprite;
class Camera;
class TextMesh;
namespace ui {
class UIAtlas;
class UILabel;
class UIPanel;
class UIRoot;
class UISprite;
class UIWidget;
}  // namespace ui
}  // namespace engine
class GUILocalization;
class InputSink;
class SceneLayer;
class ViewController;
// End of the scene-object prerequisites.

class IModelLink;

class Extensions {
public:
    enum class Quadrans { FIRST = 0, SECOND = 1, THIRD = 2, FOURTH = 3 };

    // ---- Parsing: never fails, whatever does not parse gives 0 or false. Null texts count as empty. ----

    // Decimal 32-bit integer; surrounding white space and one leading sign allowed.
    static int TryGetInt(std::string_view str);
    static int TryGetInt(const char* str) { return str ? TryGetInt(std::string_view(str)) : 0; }
    // Number with "." as decimal and "," as group separator, exponent allowed; values beyond the float range,
    // infinities and not-a-number give 0.
    static float TryGetFloat(std::string_view str);
    static float TryGetFloat(const char* str) { return str ? TryGetFloat(std::string_view(str)) : 0.f; }
    // True only for the word true in any letter case, surrounding white space allowed.
    static bool TryGetBool(std::string_view str);
    static bool TryGetBool(const char* str) { return str && TryGetBool(std::string_view(str)); }

    // ---- Identifiers and names ----

    static std::string TryGetLocalizationIDForText(std::string_view name);
    static std::string TryGetLocalizationIDForSprite(std::string_view name);
    // Trailing decimal digits (any script's digits, as the text's characters) are cut off / returned.
    static std::string RemoveNumeralAtTheEndOfString(std::string_view name);
    static std::string GetNumeralAtTheEndOfString(std::string_view name);
    static std::string CapitalizeName(std::string_view name);

    // ---- Dates (milliseconds since 0001-01-01) and numbers ----

    // The calendar day of `date` at the given time of day. Throws std::out_of_range for a part outside its
    // range or a date outside years 1 to 9999.
    static std::int64_t SetTime(std::int64_t date, int hour, int minute = 0, int second = 0, int millisecond = 0);
    // Divides every element by the sum of all of them (taken once, before the first division).
    static void Normalize(std::vector<float>& list);

    // ---- Collections ----

    // Deep copy: each element's Clone(), cast to the element type (null when the clone is of another type).
    // A null element stays null.
    template <typename List>
    static List CloneList(const List& source) {
        List out;
        for (const auto& e : source) out.push_back(CloneAs<typename List::value_type>(e));
        return out;
    }

    // Same keys, values replaced by their Clone() cast to the value type.
    template <typename Map>
    static Map CloneDictionary(const Map& source) {
        Map out;
        for (const auto& [k, v] : source) out.emplace(k, CloneAs<typename Map::mapped_type>(v));
        return out;
    }

    template <typename Map>
        requires(!std::is_pointer_v<Map>)
    static bool DictionaryEqual(const Map& first, const Map& second) {
        if (&first == &second) return true;
        if (first.size() != second.size()) return false;
        for (const auto& [k, v] : first) {
            auto it = second.find(k);
            if (it == second.end() || !ValueTraits::Equal(v, it->second)) return false;
        }
        return true;
    }
    template <typename Map>
    static bool DictionaryEqual(const Map* first, const Map* second) {
        if (first == second) return true;
        return first && second && DictionaryEqual(*first, *second);
    }

    // Same count and no element of `first` missing from `second`; order and repetitions are not compared.
    template <typename List>
        requires(!std::is_pointer_v<List>)
    static bool ListEqual(const List& first, const List& second) {
        if (&first == &second) return true;
        if (std::size(first) != std::size(second)) return false;
        for (const auto& a : first) {
            bool found = false;
            for (const auto& b : second)
                if (ValueTraits::Equal(a, b)) {
                    found = true;
                    break;
                }
            if (!found) return false;
        }
        return true;
    }
    template <typename List>
    static bool ListEqual(const List* first, const List* second) {
        if (first == second) return true;
        return first && second && ListEqual(*first, *second);
    }

    template <typename List>
        requires(!std::is_pointer_v<List>)
    static bool ListEqualWithOrder(const List& first, const List& second) {
        if (&first == &second) return true;
        if (std::size(first) != std::size(second)) return false;
        auto b = std::begin(second);
        for (const auto& a : first)
            if (!ValueTraits::Equal(a, *b++)) return false;
        return true;
    }
    template <typename List>
    static bool ListEqualWithOrder(const List* first, const List* second) {
        if (first == second) return true;
        return first && second && ListEqualWithOrder(*first, *second);
    }

    // Swaps when both indices are inside the list; otherwise leaves it as it is.
    template <typename List>
    static List& SwapElement(List& list, int i1, int i2) {
        const auto n = static_cast<long long>(std::size(list));
        if (i1 >= 0 && i2 >= 0 && i1 < n && i2 < n) std::iter_swap(std::begin(list) + i1, std::begin(list) + i2);
        return list;
    }

    // Elements must be (pointers to) types derived from IModelLink.
    template <typename Seq>
    static std::vector<std::shared_ptr<IModelLink>> ToModelLinksList(const Seq& source) {
        std::vector<std::shared_ptr<IModelLink>> out;
        for (const auto& e : source) out.push_back(e);
        return out;
    }

    // Throws std::out_of_range for an empty sequence.
    template <std::ranges::input_range Seq>
    static std::ranges::range_value_t<Seq> _First(const Seq& t) {
        auto it = std::ranges::begin(t);
        if (it == std::ranges::end(t)) throw std::out_of_range("_First: the sequence is empty");
        return *it;
    }
    template <std::ranges::input_range Seq>
    static std::ranges::range_value_t<Seq> _FirstOrDefault(const Seq& t) {
        auto it = std::ranges::begin(t);
        return it == std::ranges::end(t) ? std::ranges::range_value_t<Seq>{} : *it;
    }
    // Throws std::out_of_range for an empty sequence.
    template <std::ranges::forward_range Seq>
    static std::ranges::range_value_t<Seq> _Last(const Seq& t) {
        auto last = LastIterator(t);
        if (last == std::ranges::end(t)) throw std::out_of_range("_Last: the sequence is empty");
        return *last;
    }
    template <std::ranges::forward_range Seq>
    static std::ranges::range_value_t<Seq> _LastOrDefault(const Seq& t) {
        auto last = LastIterator(t);
        return last == std::ranges::end(t) ? std::ranges::range_value_t<Seq>{} : *last;
    }

    // ---- Scene objects, colours, geometry and cameras ----
    // Scene objects, geometry and cameras (defined in ExtensionsScene.cpp). A null object gives null or
    // nothing. Input sinks, scene layers, windows and localisers live in libraries built on this one, so
    // their lookups are templates that compile where those types are known.

    template <typename T = ::InputSink>
    static T* InputSink(const engine::GameObject* obj) {
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    // The object's input sink, added first when it has none.
    template <typename T = ::InputSink>
    static T* AddInputSinkIfNeeded(engine::GameObject* obj) {
        if (!obj) return nullptr;
        if (T* sink = obj->GetComponent<T>()) return sink;
        return obj->AddComponent<T>();
    }
    // The window on the object or its nearest ancestor.
    template <typename T = ::ViewController>
    static T* ViewController(const engine::GameObject* obj) {
        return obj ? obj->GetComponentInParent<T>() : nullptr;
    }
    // The scene layer on the root of the object's hierarchy.
    template <typename T = ::SceneLayer>
    static T* SceneLayer(const engine::GameObject* obj) {
        return obj ? obj->transform()->root()->gameObject()->GetComponent<T>() : nullptr;
    }
    template <typename T = ::GUILocalization>
    static T* GUILocalization(const engine::GameObject* obj) {
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    static engine::ui::UIRoot* UIRoot(const engine::GameObject* obj);
    static engine::ui::UIWidget* UIWidget(const engine::GameObject* obj);
    static engine::ui::UISprite* UISprite(const engine::GameObject* obj);
    static engine::ui::UILabel* UILabel(const engine::GameObject* obj);
    // The panel on the object or its nearest ancestor.
    static engine::ui::UIPanel* UIPanel(const engine::GameObject* obj);
    // The widget-toolkit atlas on the same object as a sprite collection.
    static engine::ui::UIAtlas* UIAtlas(const engine::Component* coll);

    // Widgets: parent-changed notices for the widget's whole subtree (children first), anchors refreshed from
    // the topmost widget ancestor down, a longest side cut to `sideSize` pixels keeping the aspect ratio, and
    // a grey translucent copy one depth below, offset by `direction`.
    static void ParentHasChangedWithChilds(engine::ui::UIWidget* w);
    static void UpdateChildWidgetsParents(engine::Transform* wTransform);
    static void ResetAndUpdateAnchorsRecursively(engine::ui::UIWidget* widget);
    static void SetQuadSize(engine::ui::UISprite* sprite, int sideSize);
    static engine::ui::UISprite* CreateShadow(engine::ui::UISprite* sprite, engine::Vector3 direction);

    static engine::Color A(engine::Color color, float newAlpha);

    // Atlas sprites and text meshes (defined in ExtensionsAtlas.cpp); the sprite or text must exist.
    static engine::AtlasSprite* Sprite(const engine::GameObject* obj);
    static engine::TextMesh* Text(const engine::GameObject* obj);
    static engine::AtlasSprite* WhiteSprite(engine::GameObject* obj);
    static engine::AtlasSprite* BlackSprite(engine::GameObject* obj);
    static engine::AtlasSprite* ClearSprite(engine::GameObject* obj);
    static engine::AtlasSprite* TransparentSprite(engine::GameObject* obj);
    static void SetSpriteAlpha(engine::GameObject* obj, float alpha);
    static void SetAlpha(engine::AtlasSprite* sprite, float alpha);
    static float GetSpriteAlpha(engine::GameObject* obj);
    static void SetAlpha(engine::TextMesh* text, float alpha);
    static void SetAlpha(engine::AtlasSprite* root, float alpha, bool includeChildren);
    static engine::TextMesh* WhiteText(engine::GameObject* obj);
    static engine::TextMesh* TransparentText(engine::GameObject* obj);
    static engine::GameObject* OneAlpha(engine::GameObject* obj);
    static engine::GameObject* ZeroAlpha(engine::GameObject* obj);
    static engine::TextMesh* OneAlpha(engine::TextMesh* text);
    static engine::TextMesh* ZeroAlpha(engine::TextMesh* text);
    static engine::GameObject* White(engine::GameObject* obj) { return OneAlpha(obj); }
    static engine::GameObject* Transparent(engine::GameObject* obj) { return ZeroAlpha(obj); }
    // The sprite (else the text mesh) of the object, then every child in order, depth first.
    static void MakePixelPerfect(engine::GameObject* obj);

    // The render layer of the scene layer's object on the hierarchy's root, given to the object's whole tree.
    template <typename T = ::SceneLayer>
    static void SetSceneLayerRecursively(engine::GameObject* obj) {
        if (auto* layer = SceneLayer<T>(obj)) SetLayerTree(obj, layer->gameObject()->layer());
    }

    static engine::Vector3 X(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static engine::Vector3 Y(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static engine::Vector3 Z(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
    static engine::Vector2 X(engine::Vector2 v, float x) { return {x, v.y}; }
    static engine::Vector2 Y(engine::Vector2 v, float y) { return {v.x, y}; }
    // x and y to whole numbers, halves to the even neighbour (z too with the flag).
    static engine::Vector3 Round(engine::Vector3 v, bool z = false);
    // x and y cut toward zero (z too with the flag).
    static engine::Vector3 Int(engine::Vector3 v, bool z = false);
    static engine::Vector2 ToVector2(engine::Vector3 v) { return {v.x, v.y}; }
    static engine::Vector3 ToVector3(engine::Vector2 v) { return {v.x, v.y, 0}; }
    static float Distance2D(engine::Vector3 obj, engine::Vector3 dest);
    // Local position and angles 0, local scale 1; with `parent`, re-parented first (keeping the world position).
    static void Reset(engine::Transform* obj);
    static void Reset(engine::Transform* obj, engine::Transform* parent);
    // Degrees: [0, 90) FIRST, [90, 180] SECOND, [-90, 0) FOURTH, [-180, -90) THIRD, anything else FIRST.
    static Quadrans GetQuadransFromAngle(float alpha);

    // Boxes flattened onto the x/y plane; touching edges intersect (with area 0).
    static bool IntersectsBoundsAs2D(const engine::Bounds& bound1, const engine::Bounds& bound2);
    static float AreaOfIntersectBounds2D(const engine::Bounds& bound1, const engine::Bounds& bound2);
    static float AreaOfBounds2D(const engine::Bounds& bounds);
    // Union of the renderers on the object and its active descendants whose object name does not contain
    // the pattern (an empty pattern ignores nothing); a zero box when none counts. With `local` the centre
    // is relative to the object's world position.
    static engine::Bounds GetBounds(const engine::GameObject* obj, bool local, std::string_view ignoreNamePattern);

    // Where `src` shows `pos` on the screen, turned back into the world by `dst`, at depth z (pos.z by
    // default). A missing camera returns `pos` (the first form logs it).
    static engine::Vector3 CamToCam_ConvertPosition(engine::Vector3 pos, const engine::Camera* src,
                                                   const engine::Camera* dst);
    static engine::Vector3 CamToCam_ConvertPosition(engine::Vector3 pos, const engine::Camera* src,
                                                   const engine::Camera* dst, float z);
    // The world point `dst` shows at that screen point at distance z in front of it.
    static engine::Vector3 CamToCam_ConvertPositionPersp(engine::Vector3 pos, const engine::Camera* src,
                                                        const engine::Camera* dst, float z);
    // A world size at depth z under `src`, in whole reference pixels (halves to even), back to world units
    // under `dst`; (x, y, 0).
    static engine::Vector3 CamToCam_ConvertSize(engine::Vector2 size, const engine::Camera* src,
                                               const engine::Camera* dst, float z);
    static engine::Bounds CamToCam_ConvertBounds(const engine::Bounds& bound, const engine::Camera* src,
                                                 const engine::Camera* dst, float depthDestination);
    // The first enabled camera, in the engine's order, whose view volume holds or touches the object's
    // renderer box (else collider box, else a 0.01 box at its position); null when none does.
    static engine::Camera* GetCameraThatContainsObject(const engine::GameObject* obj);

    // Screen width / height in pixels (0 without a screen).
    static float GetScreenRatio();
    // Width / height or height / width equal to `ratio` within one millionth.
    static bool IsScreenRatio(float ratio);
    static bool IsScreen43();
    static bool IsIPhoneX();
    // False only when the platform reports the network as not reachable.
    static bool CheckInternet();


private:
    // Scene objects: LayerHelper::SetLayerRecursive, for the templates above.
    static void SetLayerTree(engine::GameObject* obj, int layer);

    template <typename Target, typename Source>
    static Target CloneAs(const Source& e) {
        if constexpr (ValueTraits::IsPointerLike<Source>) {
            if (ValueTraits::IsNull(e)) return Target{};
            auto c = e->Clone();
            using C = decltype(c);
            if constexpr (std::is_convertible_v<C, Target>)
                return c;
            else
                return std::dynamic_pointer_cast<typename Target::element_type>(c);
        } else {
            return e.Clone();
        }
    }

    template <typename Seq>
    static auto LastIterator(const Seq& t) {
        auto it = std::ranges::begin(t);
        auto end = std::ranges::end(t);
        if constexpr (std::ranges::bidirectional_range<Seq> && std::ranges::common_range<Seq>) {
            return it == end ? it : std::ranges::prev(end);
        } else {
            auto last = it;
            for (; it != end; ++it) last = it;
            return last;
        }
    }
};
