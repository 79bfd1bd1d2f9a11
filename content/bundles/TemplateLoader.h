#pragma once
// A scene script that puts one instance of its assigned template under itself, replacing any other children.
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"
#include "platform/engine/resources/Resources.h"

class TemplateLoader : public SceneBehaviourEx {
public:
    std::shared_ptr<const engine::Template> templ;  // "template": may be empty
    bool loadOnAwake = true;
    engine::Ref<engine::GameObject> instance;
    bool isInstanceUpdate = false;

    // The instance, made first when none was made yet or the made one was destroyed.
    engine::GameObject* Instance();
    void CreateInstance();
    void RemoveInstance();

    template <typename T>
    T* GetComponent() {
        engine::GameObject* go = Instance();
        return go ? go->GetComponent<T>() : nullptr;
    }

    // "template": a resource path or an inline template object; "loadOnAwake": bool.
    engine::serial::RawJson templateEntry;
    static void Describe(engine::Schema<TemplateLoader>& s);

protected:
    void OnCreate() override;

private:
    void ResolveTemplate();
    bool NeedsInstance() const { return !isInstanceUpdate || !instance; }
};
