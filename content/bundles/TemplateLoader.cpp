/*
 * Reads a template along with the other fields and later puts a copy of it under its own object.
 * ResolveTemplate runs after the fields are read and turns the raw JSON into templ; OnCreate or a
 * call of Instance then makes the copy. A copy destroyed elsewhere is made again on the next
 * request, since NeedsInstance tests the reference as well as the flag.
 */
#include "content/bundles/TemplateLoader.h"

#include "platform/engine/objects/ComponentRegistry.h"

QM_COMPONENT(TemplateLoader, "TemplateLoader");

void TemplateLoader::ResolveTemplate() {
    const std::string_view text = templateEntry.text;
    // Leaves templ unset, which makes CreateInstance do nothing.
    if (text.empty() || text == "null") return;
    if (text.front() == '"') {
        const std::string path = engine::serial::FromJson<std::string>(text);
        templ = engine::Resources::LoadTemplate(path);
        if (!templ) engine::Debug::LogError("TemplateLoader: no template at " + path);
    } else if (text.front() == '{') {
        auto tpl = std::make_shared<engine::Template>();
        tpl->path = "inline template";
        std::string error;
        if (!engine::Resources::ReadObject(text, tpl->root, error))
            engine::serial::detail::Fail("the inline template: " + error + " Path 'template'.");
        templ = std::move(tpl);
    } else {
        engine::serial::detail::Fail("template must be a resource path or a template object. Path 'template'.");
    }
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
    // Tested before RemoveInstance, so a loader without a template keeps its children.
    if (!templ) return;
    RemoveInstance();
    engine::GameObject* go = engine::Resources::Instantiate(*templ, transform());
    if (!go) return;
    go->transform()->SetLocalPosition(engine::Vector3{0, 0, 0});
    go->transform()->SetLocalRotation(engine::Quaternion::Identity());
    std::string name = go->name();
    // "Window(Clone)" becomes "Window"; 7 is the length of the removed mark.
    for (auto pos = name.find("(Clone)"); pos != std::string::npos; pos = name.find("(Clone)"))
        name.erase(pos, 7);
    go->SetName(std::move(name));
    instance = engine::Ref<engine::GameObject>(go);
    // Set after success alone, so a failed attempt is repeated by the next Instance call.
    isInstanceUpdate = true;
}

void TemplateLoader::RemoveInstance() {
    if (engine::GameObject* go = instance.Get()) engine::GameObject::DestroyImmediate(go);
    instance = {};
    // Counts down so that destroying a child does not shift the indexes still to be visited.
    for (int i = transform()->childCount() - 1; i >= 0; --i)
        engine::GameObject::DestroyImmediate(transform()->GetChild(i)->gameObject());
}

void TemplateLoader::Describe(engine::Schema<TemplateLoader>& s) {
    s.Field("loadOnAwake", &TemplateLoader::loadOnAwake)
        .Field("template", &TemplateLoader::templateEntry)
        .AfterRead(&TemplateLoader::ResolveTemplate);
}
