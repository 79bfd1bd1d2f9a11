/*
 * Creates one object from a template under this component's transform, either when the component
 * is created or at the first Instance call. The template comes from configuration as a resource
 * path or as inline JSON. CreateInstance clears what was there before it places and renames the
 * new object; without a template it returns early, so Instance can give null.
 */
#include "TemplateLoader.h"

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"

QM_COMPONENT(TemplateLoader, "TemplateLoader");

bool TemplateLoader::Configure(const nlohmann::json& j, std::string& err) {
    if (auto it = j.find("loadOnAwake"); it != j.end()) {
        if (!it->is_boolean()) {
            err = "loadOnAwake must be true or false";
            return false;
        }
        loadOnAwake = it->get<bool>();
    }
    if (auto it = j.find("template"); it != j.end() && !it->is_null()) {
        if (it->is_string()) {
            templ = engine::Resources::LoadTemplate(it->get<std::string>());
            // A missing resource is logged but does not fail the configuration; templ stays null.
            if (!templ) engine::Debug::LogError("TemplateLoader: no template at " + it->get<std::string>());
        } else if (it->is_object()) {
            templ = std::make_shared<const engine::Template>(engine::Template{"inline template", *it});
        } else {
            err = "template must be a resource path or a template object";
            return false;
        }
    }
    return true;
}

void TemplateLoader::OnCreate() {
    SceneBehaviourEx::OnCreate();
    if (loadOnAwake && NeedsInstance()) CreateInstance();
}

engine::GameObject* TemplateLoader::Instance() {
    if (NeedsInstance()) CreateInstance();
    return instance.Get();
}

void TemplateLoader::CreateInstance() {
    if (!templ) return;
    RemoveInstance();
    engine::GameObject* go = engine::Resources::Instantiate(*templ, transform());
    if (!go) return;
    go->transform()->SetLocalPosition(engine::Vector3{0, 0, 0});
    go->transform()->SetLocalRotation(engine::Quaternion::Identity());
    std::string name = go->name();
    // Cuts out each "(Clone)", 7 characters at a time: "Door(Clone)(Clone)" becomes "Door".
    for (auto pos = name.find("(Clone)"); pos != std::string::npos; pos = name.find("(Clone)"))
        name.erase(pos, 7);
    go->SetName(std::move(name));
    instance = engine::Ref<engine::GameObject>(go);
    isInstanceUpdate = true;
}

void TemplateLoader::RemoveInstance() {
    if (engine::GameObject* go = instance.Get()) engine::GameObject::DestroyImmediate(go);
    instance = {};
    // Remaining children go too, whoever added them. Counting down keeps the indexes valid while
    // the list shrinks.
    for (int i = transform()->childCount() - 1; i >= 0; --i)
        engine::GameObject::DestroyImmediate(transform()->GetChild(i)->gameObject());
}
