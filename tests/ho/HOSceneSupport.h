#pragma once
// A hidden-object scene written as a template: an activator with a tappable background and findable
// objects laid out on a grid, each with its visual variants and box colliders.
#include <string>
#include <vector>

#include "ho/HOGameActivator.h"
#include "ho/HOObject.h"
#include "ho/HOVisualObject.h"
#include "platform/engine/resources/Resources.h"
#include "support/TestSupport.h"

namespace qmtest {

struct SceneObjectSpec {
    std::string name;
    std::vector<std::string> variants;  // empty: one variant named like the object
    float x = -1, y = -1, size = 1;     // x < 0: a grid cell of its own by index
    SceneObjectSpec(std::string n, std::vector<std::string> v = {}, float px = -1, float py = -1, float s = 1)
        : name(std::move(n)), variants(std::move(v)), x(px), y(py), size(s) {}
};

// A name of letters only, so that no two grid objects share a short name: 0 "Ia", 1 "Ib", ..., 26 "Iba".
inline std::string GridName(int i) {
    std::string letters;
    do {
        letters.insert(letters.begin(), char('a' + i % 26));
        i /= 26;
    } while (i > 0);
    return "I" + letters;
}

// n objects that do not overlap, named by GridName.
inline std::vector<SceneObjectSpec> GridObjects(int n) {
    std::vector<SceneObjectSpec> out;
    for (int i = 0; i < n; ++i) out.emplace_back(GridName(i));
    return out;
}

inline std::string SceneJson(const std::string& location, const std::vector<SceneObjectSpec>& objects) {
    std::string children, refs;
    int index = 0;
    for (auto o : objects) {
        if (o.x < 0) {
            o.x = float(index % 8) * 2.f;
            o.y = float(index / 8) * 2.f;
        }
        ++index;
        std::string variants;
        for (const auto& v : o.variants.empty() ? std::vector<std::string>{o.name} : o.variants) {
            if (!variants.empty()) variants += ",";
            variants += R"({"name":")" + v + R"(","position":[)" + std::to_string(o.x) + "," + std::to_string(o.y) +
                        R"(,0],"components":[{"type":"HOVisualObject"},{"type":"BoxCollider","size":[)" +
                        std::to_string(o.size) + "," + std::to_string(o.size) + ",1]}]}";
        }
        children += R"(,{"name":")" + o.name + R"(","components":[{"type":"HOObject"}],"children":[)" + variants + "]}";
        if (!refs.empty()) refs += ",";
        refs += "\"" + o.name + "\"";
    }
    return R"({"name":"Scene","components":[{"type":"HOGameActivator","LocationName":")" + location +
           R"(","background":"Background","HOObjects":[)" + refs +
           R"(]}],"children":[{"name":"Background","components":[{"type":"InputSink"},{"type":"BoxCollider","size":[100,100,1]}]})" +
           children + "]}";
}

inline HOGameActivator* MakeScene(const std::string& location, const std::vector<SceneObjectSpec>& objects) {
    auto tpl = engine::Resources::ParseTemplate(SceneJson(location, objects), "ho-test");
    if (!tpl) return nullptr;
    auto* root = engine::Resources::Instantiate(*tpl);
    return root ? root->GetComponent<HOGameActivator>() : nullptr;
}

}  // namespace qmtest
