#pragma once
// Component types by name, so that templates and scenes (JSON) can add and configure them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "platform/engine/objects/GameObject.h"
#include "platform/serial/Serial.h"

namespace engine {

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> make;
    // Sets the described fields from a template's component entry (its JSON text); false with a message on
    // bad data.
    std::function<bool(Component&, std::string_view, std::string&)> configure;
    // Writes the described fields (used to copy objects).
    std::function<nlohmann::json(const Component&)> write;
};

class ComponentRegistry {
public:
    static void Register(ComponentType type);
    static const ComponentType* Find(std::string_view name);
    // The registered name of a component's runtime class; "" for unregistered classes.
    static const std::string& NameOf(const std::type_info& type);
    static void RegisterName(const std::type_info& type, const std::string& name);
};

namespace detail {
// The component whose described fields are being written (to copy it); null otherwise. References write
// their paths as seen from it.
const Component* WritingComponent();
class WritingScope {
public:
    explicit WritingScope(const Component* c);
    ~WritingScope();
    WritingScope(const WritingScope&) = delete;
    WritingScope& operator=(const WritingScope&) = delete;

private:
    const Component* previous_;
};

// A class that inherits a base's Describe without one of its own would be configured as nothing.
template <class B>
B* DescribedBaseOf(void (*)(Schema<B>&));
template <typename T>
concept InheritsDescribe = requires {
    DescribedBaseOf(&T::Describe);
}
&&!serial::detail::Described<T>;

}  // namespace detail

template <typename T>
struct ComponentRegistration {
    explicit ComponentRegistration(const char* name) {
        static_assert(!detail::InheritsDescribe<T>,
                      "a component of a described class needs its own Describe that calls Base<B>()");
        ComponentType type;
        type.name = name;
        type.make = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        // Template fields come through the class's serial description.
        type.configure = [](Component& c, std::string_view text, std::string& err) {
            if constexpr (serial::detail::Described<T>) {
                return text.empty() || serial::ReadFields(text, static_cast<T&>(c), &err);
            } else {
                return true;
            }
        };
        if constexpr (serial::detail::Described<T>)
            type.write = [](const Component& c) {
                detail::WritingScope scope(&c);
                return serial::WriteFields(static_cast<const T&>(c));
            };
        ComponentRegistry::RegisterName(typeid(T), type.name);
        ComponentRegistry::Register(std::move(type));
    }
};

}  // namespace engine

// Registers a component type under a name for templates, e.g. QM_COMPONENT(AudioManager, "AudioManager").
#define QM_COMPONENT_CAT2(a, b) a##b
#define QM_COMPONENT_CAT(a, b) QM_COMPONENT_CAT2(a, b)
#define QM_COMPONENT(T, NAME) \
    static const ::engine::ComponentRegistration<T> QM_COMPONENT_CAT(qm_component_reg_, __COUNTER__) { NAME }
