#pragma once
// Base of the game's scene scripts: cheap access to the components a game object usually carries,
// and one running tween per int slot.
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include <nlohmann/json_fwd.hpp>

#include "core/text/StringHelper.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/serial/Serial.h"

class InputSink;
class SceneLayer;
class ViewController;
namespace engine {
class AtlasSprite;
class TextMesh;
}
namespace engine::ui {
class UIRoot;
class UIPanel;
class UIWidget;
class UISprite;
class UILabel;
}  // namespace engine::ui

class SceneBehaviourEx : public engine::Behaviour {
public:
    // The cached input sink, else the object's own (may be none).
    virtual InputSink* GetInputSink();
    // Like GetInputSink, but adds an input sink when the object has none; the result is cached.
    virtual InputSink* InputSinkSafe();
    // The scene layer on the root of this object's hierarchy.
    virtual SceneLayer* GetSceneLayer();
    // The window on this object or its nearest parent that has one.
    virtual ::ViewController* GetViewController();
    // The object's own sprite-atlas sprite, text mesh, widget root, widget, widget sprite and label; the
    // panel on it or its nearest parent. Looked up at every call.
    virtual engine::AtlasSprite* GetSprite();
    virtual engine::TextMesh* GetText();
    virtual engine::ui::UIRoot* GetUIRoot();
    virtual engine::ui::UIPanel* GetUIPanel();
    virtual engine::ui::UIWidget* GetUIWidget();
    virtual engine::ui::UISprite* GetUISprite();
    virtual engine::ui::UILabel* GetUILabel();

    // Input sinks and scene layers belong to the scene subsystem and windows to the GUI, which build on this
    // library: they install these lookups when linked; until then the getters give none.
    struct Lookups {
        // The object's input sink (added when asked and missing), also as a component for a weak hold.
        InputSink* (*inputSink)(engine::GameObject* obj, bool addWhenMissing, engine::Component*& asComponent);
        // The scene layer on the root of the object's hierarchy.
        SceneLayer* (*sceneLayer)(engine::GameObject* obj);
        ::ViewController* (*viewController)(engine::GameObject* obj);
        // The object of the current scene's layer of type Scene (the map or location); none without one.
        engine::GameObject* (*sceneLayerObject)();
    };
    static inline Lookups lookups{};  // every lookup empty until installed
    // The object of the current scene's Scene layer, through the installed lookup; none without.
    static engine::GameObject* SceneLayerObject() {
        return lookups.sceneLayerObject ? lookups.sceneLayerObject() : nullptr;
    }

    // Cancels the tween held in `uniqueId` (when 0 or more) and sets it to -1.
    static void StopTween(int& uniqueId, bool callOnComplete);
    // Starts a tween through `factory`, which returns its unique id, and keeps the id in `uniqueId`.
    static void PlayTween(int& uniqueId, const std::function<int()>& factory);
    static void StopAndPlayTween(int& uniqueId, bool callOnComplete, const std::function<int()>& factory);

    template <typename T>
    T* GetComponentFromChild(std::string_view childName) const {
        auto* t = transform()->Find(childName);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }

    // Cancels one tween by its unique id in the tweening facility.
    static void CancelTween(int uniqueId, bool callOnComplete);

protected:
    void Awake() override { OnCreate(); }
    void OnDestroy() override { OnDestroyed(); }
    // Creation and destruction hooks: subclasses that override them call the base first.
    virtual void OnCreate();
    virtual void OnDestroyed();

private:
    InputSink* FindSink(bool addWhenMissing);
    engine::Ref<engine::Component> cachedSink_;  // the InputSink, held weakly
    InputSink* cachedSinkTyped_ = nullptr;       // valid while cachedSink_ is
};

// A scene script that registers itself as the one instance of its type in its creation hook.
template <typename T>
class SceneBehaviourExSingleton : public SceneBehaviourEx {
public:
    static inline T* instance = nullptr;
    static T* Instance() {
        if (!instance) engine::Debug::Log("SceneBehaviourExSingleton null: " + StringHelper::TypeName(typeid(T)));
        return instance;
    }
};

// A lazily made plain singleton.
template <typename T>
class Singleton {
public:
    static inline std::shared_ptr<T> instance;
    static T* Instance() {
        if (!instance) instance = std::make_shared<T>();
        return instance.get();
    }
};

// Keeps its object across scene loads; with destroyOnLevelWasLoaded, through exactly one.
class DontDestroyLoader : public SceneBehaviourEx {
public:
    bool destroyOnLevelWasLoaded = false;
    static void Describe(engine::Schema<DontDestroyLoader>& s);

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void OnLevelLoaded();
};

// Marks a float field holding a range for the editor; no run-time behaviour.
struct MinMaxRangeAttribute {
    float minLimit;
    float maxLimit;
    MinMaxRangeAttribute(float minLimit_, float maxLimit_) : minLimit(minLimit_), maxLimit(maxLimit_) {}
};
