/*
 * Reads the framework's shipped resources: object templates go through the engine's resource
 * loader, while audio clips are looked up on disk under the resources folder and decoded here.
 */
#include "content/bundles/BasaltLoadableResources.h"

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

std::shared_ptr<const engine::Template> BasaltLoadableResources::Load(const std::string& path) {
    return engine::Resources::LoadTemplate(path);
}

template <>
std::shared_ptr<const engine::AudioClip> BasaltLoadableResources::Load<engine::AudioClip>(const std::string& path) {
    if (path.empty() || path.find("..") != std::string::npos) return nullptr;
    const std::string base = engine::Paths::ResourcesPath() + "/" + path;
    // The empty suffix serves paths that already carry an extension. The first existing file
    // decides, so a .wav that fails to decode gives null without trying .ogg.
    for (const char* ext : {".wav", ".ogg", ""}) {
        const std::string file = base + ext;
        if (!engine::files::Exists(file) || engine::files::IsDirectory(file)) continue;
        std::string error;
        auto clip = engine::AudioClip::LoadFile(file, error);
        if (!clip) engine::Debug::LogError("Audio clip not decoded: " + error);
        return clip;
    }
    return nullptr;
}
