#pragma once
// Paths of the framework's own shipped resources and the loaders over the engine's resource loading.
#include <memory>
#include <string>

#include "content/bundles/TextAsset.h"
#include "core/startup/PluginSettingsPaths.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/resources/Resources.h"

class BasaltLoadableResources {
public:
    static inline const std::string GUI_WndBackground = "GUI/WindowBackground";
    static inline const std::string GUI_InputBlocker = "GUI/InputBlocker";
    static inline const std::string GUI_UIRoot = "GUI/UI Root";
    static inline const std::string GUI_EffectsLayer = "GUI/TopMost";
    static inline const std::string CGS_StaticData = "CGS/StaticWorldData";
    static inline const std::string AchievementsList = "Plugins/AchievementsList";
    static inline const std::string ResourceDummy = "Dummy";
    // Settings templates of the analytics plug-in and of the advertising plug-ins: configuration.
    static const PluginSettingsPaths& PluginSettings() { return PluginSettingsPaths::Current(); }

    // The object template at the path, or null (missing or not a template; the latter is logged).
    static std::shared_ptr<const engine::Template> Load(const std::string& path);
    // T = engine::Template: as Load; T = TextAsset: the resource's text. Null when missing.
    template <class T>
    static std::shared_ptr<const T> Load(const std::string& path);
};

template <>
inline std::shared_ptr<const engine::Template> BasaltLoadableResources::Load<engine::Template>(const std::string& path) {
    return Load(path);
}

template <>
inline std::shared_ptr<const TextAsset> BasaltLoadableResources::Load<TextAsset>(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) return nullptr;
    return std::make_shared<const TextAsset>(TextAsset{std::move(*text)});
}

// T = engine::AudioClip: the clip decoded from resources/<path>.wav or .ogg. Null when missing; a file that does
// not decode is logged with its reason.
template <>
std::shared_ptr<const engine::AudioClip> BasaltLoadableResources::Load<engine::AudioClip>(const std::string& path);
