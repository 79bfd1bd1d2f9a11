/*
 * Finds resource files by path and turns JSON descriptions into object trees. LoadTemplate finds,
 * reads and parses a file, then caches the result under the requested path; Instantiate builds a
 * fresh tree from it, places it under its parent and wakes it. Validate runs both when a template
 * is parsed and when it is built, so Build can rely on the shape of the JSON. The template cache
 * is shared and guarded by its own mutex.
 */
#include "Resources.h"

#include <map>
#include <mutex>

#include "Application.h"
#include "Collider.h"
#include "ComponentRegistry.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace engine {
namespace {
std::mutex g_cacheMutex;
std::map<std::string, std::shared_ptr<const Template>> g_templates;

// Accepts [x, y], [x, y, z] or an object with x, y and z. Missing parts come from the fallback: a
// scale of [2, 3] becomes (2, 3, 1), as its fallback is all ones.
Vector3 ReadVector(const nlohmann::json& j, Vector3 fallback) {
    if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number())
        return {j[0].get<float>(), j[1].get<float>(), j.size() > 2 && j[2].is_number() ? j[2].get<float>() : fallback.z};
    if (j.is_object())
        return {j.value("x", fallback.x), j.value("y", fallback.y), j.value("z", fallback.z)};
    return fallback;
}

// Checks the whole tree, children included, and stops at the first problem, leaving its reason in
// error.
bool Validate(const nlohmann::json& desc, std::string& error) {
    if (!desc.is_object()) {
        error = "an object entry is not a JSON object";
        return false;
    }
    if (auto it = desc.find("components"); it != desc.end()) {
        if (!it->is_array()) {
            error = "\"components\" is not a list";
            return false;
        }
        for (auto& c : *it) {
            std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
            if (type.empty()) {
                error = "a component without \"type\"";
                return false;
            }
            // Transform passes without a lookup because Build skips it: the object already has
            // one, set from the top-level fields.
            if (type != "Transform" && !ComponentRegistry::Find(type)) {
                error = "unknown component '" + type + "'";
                return false;
            }
        }
    }
    if (auto it = desc.find("children"); it != desc.end()) {
        if (!it->is_array()) {
            error = "\"children\" is not a list";
            return false;
        }
        for (auto& ch : *it)
            if (!Validate(ch, error)) return false;
    }
    return true;
}
}  // namespace

std::optional<std::string> Resources::FindFile(const std::string& path) {
    // Two dots anywhere in the path, even inside a file name, make the lookup fail.
    if (path.empty() || path.find("..") != std::string::npos) return std::nullopt;
    const std::string base = Paths::ResourcesPath() + "/" + path;
    // The first match wins, so a .json file hides a .txt file of the same name. The empty
    // extension comes last and serves paths that already carry theirs.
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

std::shared_ptr<const Template> Resources::ParseTemplate(const std::string& text, const std::string& source) {
    // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        Debug::LogError("Template " + source + " is not valid JSON");
        return nullptr;
    }
    std::string error;
    if (!Validate(doc, error)) {
        Debug::LogError("Template " + source + ": " + error);
        return nullptr;
    }
    auto tpl = std::make_shared<Template>();
    tpl->path = source;
    tpl->root = std::move(doc);
    return tpl;
}

std::shared_ptr<const Template> Resources::LoadTemplate(const std::string& path) {
    {
        std::lock_guard lock(g_cacheMutex);
        if (auto it = g_templates.find(path); it != g_templates.end()) return it->second;
    }
    // The lock is not held while reading and parsing, so two threads may load the same path at
    // once; each gets a usable template and the later one stays cached. Failures are not cached
    // and are tried again on the next call.
    auto file = FindFile(path);
    if (!file) return nullptr;
    auto text = files::ReadAll(*file);
    if (!text) {
        Debug::LogError("Template " + *file + " cannot be read");
        return nullptr;
    }
    auto tpl = ParseTemplate(*text, *file);
    if (!tpl) return nullptr;
    std::lock_guard lock(g_cacheMutex);
    g_templates[path] = tpl;
    return tpl;
}

// On failure the unique_ptr frees the part of the tree built so far, and error carries the reason
// up through the recursion.
std::unique_ptr<GameObject> Resources::Build(const nlohmann::json& desc, const std::string& source, std::string& error) {
    if (!Validate(desc, error)) return nullptr;
    std::unique_ptr<GameObject> go(new GameObject(desc.value("name", std::string("GameObject"))));
    go->activeSelf_ = desc.value("active", true);
    go->layer_ = desc.value("layer", 0);
    go->tag_ = desc.value("tag", std::string("Untagged"));
    Transform* t = go->transform();
    if (auto it = desc.find("position"); it != desc.end()) t->SetLocalPosition(ReadVector(*it, {}));
    if (auto it = desc.find("scale"); it != desc.end()) t->SetLocalScale(ReadVector(*it, Vector3::One()));
    if (auto it = desc.find("rotation"); it != desc.end()) {
        // A bare number turns the object about z: 90 means (0, 0, 90).
        if (it->is_number()) t->SetLocalEulerAngles({0, 0, it->get<float>()});
        else t->SetLocalEulerAngles(ReadVector(*it, {}));
    }
    if (auto it = desc.find("components"); it != desc.end()) {
        for (auto& entry : *it) {
            const std::string type = entry.value("type", std::string());
            if (type == "Transform") continue;
            // Validate has already found this type in the registry, so the result is used without
            // a null check.
            const ComponentType* ct = ComponentRegistry::Find(type);
            auto c = ct->make();
            c->typeName_ = ct->name;
            Component* raw = c.get();
            std::string err;
            // The component is configured and its enabled flag set before it is attached.
            if (!ct->configure(*raw, entry, err)) {
                error = "component '" + type + "' of '" + go->name() + "': " + err;
                return nullptr;
            }
            if (auto* b = dynamic_cast<Behaviour*>(raw)) b->SetEnabled(entry.value("enabled", true));
            else if (auto* col = dynamic_cast<Collider*>(raw)) col->SetEnabled(entry.value("enabled", true));
            go->Attach(std::move(c));
        }
    }
    if (auto it = desc.find("children"); it != desc.end()) {
        for (auto& ch : *it) {
            auto child = Build(ch, source, error);
            if (!child) return nullptr;
            // Linked by hand, since both ends are new; the parent's list owns the child and
            // parent_ only points back.
            child->parent_ = go.get();
            go->children_.push_back(std::move(child));
        }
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
    // The parent is set before waking, so Awake code already sees the object in its place. Without
    // a current application the tree stays unwoken.
    raw->transform()->SetParent(parent, false);
    if (auto* app = Application::Current()) app->AwakeTree(raw);
    return raw;
}

// Empties the whole cache, whether templates are in use or not. One still held through a
// shared_ptr lives on, and the next LoadTemplate of its path reads the file again.
void Resources::UnloadUnusedAssets() {
    std::lock_guard lock(g_cacheMutex);
    g_templates.clear();
}

}  // namespace engine
