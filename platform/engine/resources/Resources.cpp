/*
 * Turns JSON text from the resources folder into object descriptions and live object trees. Text
 * goes through ReadObject or ReadScene, where Prepare checks the component types and fills the
 * list that Build later walks. Build makes a tree that is still asleep, and Instantiate puts it
 * under its parent and wakes it through the current Application. Parsed templates are shared
 * through a mutex-guarded map, so one parse serves many builds.
 */
#include "platform/engine/resources/Resources.h"

#include <map>
#include <mutex>

#include "platform/engine/scenes/Application.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/Renderer.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace engine {
namespace {
// Guards g_templates only; reading and parsing files happen outside it.
std::mutex g_cacheMutex;
// Keyed by the path as requested, without the extension that FindFile settled on.
std::map<std::string, std::shared_ptr<const Template>> g_templates;

// Missing or non-numeric parts come from `fallback`: with a fallback of (1, 1, 1), [2, 3] becomes
// (2, 3, 1) and {"y": 5} becomes (1, 5, 1). An array whose first two entries are not both numbers
// is dropped whole.
Vector3 ReadVector(const nlohmann::ordered_json& j, Vector3 fallback) {
    if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number())
        return {j[0].get<float>(), j[1].get<float>(),
                j.size() > 2 && j[2].is_number() ? j[2].get<float>() : fallback.z};
    if (j.is_object()) {
        auto num = [&](const char* key, float def) {
            auto it = j.find(key);
            return it != j.end() && it->is_number() ? it->get<float>() : def;
        };
        return {num("x", fallback.x), num("y", fallback.y), num("z", fallback.z)};
    }
    return fallback;
}

// The keys that belong to the entry itself; the component's own fields stay in the raw text for
// `configure` in Build.
struct ComponentHead {
    std::string type;
    bool enabled = true;
    static void Describe(Schema<ComponentHead>& s) {
        s.Field("type", &ComponentHead::type).Field("enabled", &ComponentHead::enabled);
    }
};

// Reads what the builder needs of each component entry and checks the types.
bool Prepare(ObjectDesc& desc, std::string& error) {
    // Iterative: a description is as deep as the reader allowed, and stays off the stack here.
    std::vector<ObjectDesc*> pending{&desc};
    while (!pending.empty()) {
        ObjectDesc* d = pending.back();
        pending.pop_back();
        // Emptied so that preparing a description twice does not double its components.
        d->components.clear();
        for (const auto& entry : d->componentEntries) {
            ComponentHead head;
            std::string err;
            if (entry.text.empty() || !serial::ReadFields(std::string_view(entry.text), head, &err)) {
                error = "a component entry of '" + d->name + "' is not an object" + (err.empty() ? "" : ": " + err);
                return false;
            }
            if (head.type.empty()) {
                error = "a component without \"type\"";
                return false;
            }
            // Transform needs no lookup: the object brings its own, and Build skips the entry.
            if (head.type != "Transform" && !ComponentRegistry::Find(head.type)) {
                error = "unknown component '" + head.type + "'";
                return false;
            }
            d->components.push_back({std::move(head.type), head.enabled, entry});
        }
        // The pointers stay valid because the walk changes only `components`, never a `children`
        // list.
        for (auto& c : d->children) pending.push_back(&c);
    }
    return true;
}

// The prefix added here is what ParseTemplate and Application::BuildScene test to word their
// messages, as in "Template X is not valid JSON: ..." against "Template X: ...".
std::string Reason(const serial::SerialError& e) {
    const std::string text = e.what();
    return text.starts_with("JSON parse error") ? "not valid JSON: " + text : text;
}

struct SceneDesc {
    std::vector<ObjectDesc> objects;
    static void Describe(Schema<SceneDesc>& s) { s.Field("objects", &SceneDesc::objects); }
};
}  // namespace

// The key "components" fills componentEntries; the member `components` has no key and is filled by
// Prepare.
void ObjectDesc::Describe(Schema<ObjectDesc>& s) {
    s.Field("name", &ObjectDesc::name)
        .Field("active", &ObjectDesc::active)
        .Field("layer", &ObjectDesc::layer)
        .Field("tag", &ObjectDesc::tag)
        .Field("position", &ObjectDesc::position)
        .Field("scale", &ObjectDesc::scale)
        .Field("rotation", &ObjectDesc::rotation)
        .Field("components", &ObjectDesc::componentEntries)
        .Field("children", &ObjectDesc::children);
}

// A parse error leaves `out` as it was, while a failed Prepare leaves it replaced and only partly
// prepared.
bool Resources::ReadObject(std::string_view text, ObjectDesc& out, std::string& error) {
    try {
        out = *serial::detail::ReadRootJson<ObjectDesc>(text);  // not logged here: the caller names the file
    } catch (const serial::SerialError& e) {
        error = Reason(e);
        return false;
    }
    return Prepare(out, error);
}

bool Resources::ReadScene(std::string_view text, std::vector<ObjectDesc>& out, std::string& error) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    // Looks past a UTF-8 byte order mark, which would otherwise hide the opening bracket and send
    // a list down the {"objects": ...} branch.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") first = text.find_first_not_of(" \t\r\n", 3);
    try {
        if (first != std::string_view::npos && text[first] == '[')
            out = serial::detail::ReadRootJson<std::vector<ObjectDesc>>(text);
        else
            out = std::move(serial::detail::ReadRootJson<SceneDesc>(text)->objects);
    } catch (const serial::SerialError& e) {
        error = Reason(e);
        return false;
    }
    for (auto& d : out)
        if (!Prepare(d, error)) return false;
    return true;
}

std::optional<std::string> Resources::FindFile(const std::string& path) {
    // Any ".." refuses the path, even inside a name such as "a..b", so a path cannot climb through
    // parent folders.
    if (path.empty() || path.find("..") != std::string::npos) return std::nullopt;
    const std::string base = Paths::ResourcesPath() + "/" + path;
    // The first match wins, so "a.json" hides "a.txt". The empty extension comes last and also
    // serves paths that already carry one.
    for (const char* ext : {".json", ".txt", ".xml", ".bytes", ".sav", ""}) {
        std::string f = base + ext;
        if (files::Exists(f) && !files::IsDirectory(f)) return f;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = FindFile(path);
    if (!file) return std::nullopt;
    return files::ReadAll(*file);
}

// The result is not cached here; LoadTemplate does that.
std::shared_ptr<const Template> Resources::ParseTemplate(const std::string& text, const std::string& source) {
    auto tpl = std::make_shared<Template>();
    tpl->path = source;
    std::string error;
    if (!ReadObject(text, tpl->root, error)) {
        Debug::LogError("Template " + source + (error.starts_with("not valid JSON") ? " is " : ": ") + error);
        return nullptr;
    }
    return tpl;
}

std::shared_ptr<const Template> Resources::LoadTemplate(const std::string& path) {
    {
        // The lock is dropped before the file is read, so slow reading does not hold up other
        // lookups. Two threads may then parse the same path; the later result takes the map entry,
        // and the earlier caller's pointer stays valid.
        std::lock_guard lock(g_cacheMutex);
        if (auto it = g_templates.find(path); it != g_templates.end()) return it->second;
    }
    auto file = FindFile(path);
    if (!file) return nullptr;
    auto text = files::ReadAll(*file);
    if (!text) {
        Debug::LogError("Template " + *file + " cannot be read");
        return nullptr;
    }
    auto tpl = ParseTemplate(*text, *file);
    // Failures are not cached, so a later call tries the file again.
    if (!tpl) return nullptr;
    std::lock_guard lock(g_cacheMutex);
    g_templates[path] = tpl;
    return tpl;
}

std::unique_ptr<GameObject> Resources::Build(const ObjectDesc& desc, const std::string& source, std::string& error,
                                             int parentLayer) {
    std::unique_ptr<GameObject> go(new GameObject(desc.name));
    go->activeSelf_ = desc.active;
    // Any negative layer counts as unset. The resolved value is handed to the children, so layer 5
    // on a root reaches a grandchild when neither level below names its own.
    go->layer_ = desc.layer >= 0 ? desc.layer : parentLayer;
    go->tag_ = desc.tag;
    Transform* t = go->transform();
    // A null value means the key was not given, and the transform keeps its initial value.
    if (!desc.position.is_null()) t->SetLocalPosition(ReadVector(desc.position, {}));
    if (!desc.scale.is_null()) t->SetLocalScale(ReadVector(desc.scale, Vector3::One()));
    // A bare number turns about z only: 90 gives the angles (0, 0, 90).
    if (desc.rotation.is_number())
        t->SetLocalEulerAngles({0, 0, desc.rotation.get<float>()});
    else if (!desc.rotation.is_null())
        t->SetLocalEulerAngles(ReadVector(desc.rotation, {}));
    for (const auto& entry : desc.components) {
        if (entry.type == "Transform") continue;
        const ComponentType* ct = ComponentRegistry::Find(entry.type);
        if (!ct) {
            error = "unknown component '" + entry.type + "'";
            return nullptr;
        }
        auto c = ct->make();
        c->typeName_ = ct->name;
        Component* raw = c.get();
        std::string err;
        // Fields are set before Attach, so the object never holds a half-configured component. A
        // failure drops the whole tree built so far, since `go` owns it.
        if (!ct->configure(*raw, entry.fields.text, err)) {
            error = "component '" + entry.type + "' of '" + go->name() + "': " + err;
            return nullptr;
        }
        // Only these three families take the flag; on other components "enabled" has no effect.
        if (auto* b = dynamic_cast<Behaviour*>(raw))
            b->SetEnabled(entry.enabled);
        else if (auto* col = dynamic_cast<Collider*>(raw))
            col->SetEnabled(entry.enabled);
        else if (auto* r = dynamic_cast<Renderer*>(raw))
            r->SetEnabled(entry.enabled);
        go->Attach(std::move(c));
    }
    for (const auto& ch : desc.children) {
        auto child = Build(ch, source, error, go->layer_);  // as deep as the description, which the reader bounds
        if (!child) return nullptr;
        child->parent_ = go.get();
        go->children_.push_back(std::move(child));
    }
    return go;
}

GameObject* Resources::Instantiate(const Template& tpl, Transform* parent) {
    std::string error;
    auto go = Build(tpl.root, tpl.path, error);
    if (!go) {
        Debug::LogError("Template " + tpl.path + ": " + error);
        return nullptr;
    }
    go->SetName(go->name() + "(Clone)");
    GameObject* raw = go.release();
    raw->transform()->SetParent(parent, false);
    // Waking comes last so that Awake finds the object renamed and under its parent. Without a
    // current application nothing is woken.
    if (auto* app = Application::Current()) app->AwakeTree(raw);
    return raw;
}

// Templates still held elsewhere live on; the next LoadTemplate of a path reads its file again.
void Resources::UnloadUnusedAssets() {
    std::lock_guard lock(g_cacheMutex);
    g_templates.clear();
}

}  // namespace engine
