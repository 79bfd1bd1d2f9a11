/*
 * Runs blits between render textures, as a plain copy or through the passes registered for a
 * material's shader. A registry shared by all callers maps shader names to pass lists, and a
 * material carries just the name, looked up at each blit. Passes read their parameters back
 * through the material's getters. A shader has to be registered before a blit names it.
 */
#include "platform/render/Material.h"

#include "platform/base/Log.h"
#include "platform/render/Raster.h"

namespace engine::render {
namespace {
std::map<std::string, std::vector<MaterialPass>>& Shaders() {
    static std::map<std::string, std::vector<MaterialPass>> shaders{
        {"Copy", {[](const RenderTexture& s, RenderTexture& d, const Material&) { Graphics::Blit(s, d); }}}};
    return shaders;
}
}  // namespace

bool Material::HasProperty(const std::string& name) const {
    return colors_.count(name) || floats_.count(name) || vectors_.count(name) || textures_.count(name);
}

Color Material::GetColor(const std::string& name, Color fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

ui::Vector4 Material::GetVector(const std::string& name, ui::Vector4 fallback) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? fallback : it->second;
}

std::shared_ptr<const RenderTexture> Material::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void Graphics::RegisterShader(const std::string& name, std::vector<MaterialPass> passes) {
    // The material Blit refers to the stored list while it runs, so a pass must not register its
    // own shader again.
    Shaders()[name] = std::move(passes);
}

int Graphics::PassCount(const std::string& shader) {
    auto it = Shaders().find(shader);
    return it == Shaders().end() ? 0 : int(it->second.size());
}

void Graphics::Blit(const RenderTexture& source, RenderTexture& destination) {
    if (!source.IsCreated() || !destination.IsCreated()) return;
    // DrawImage blends, so without this clear the old destination would show through transparent
    // source pixels. The source must be another texture, or it would be erased here.
    FillRect(destination, IntRect::Of(destination), 0);
    DrawImage(destination, {0, 0, float(destination.width()), float(destination.height())}, source.view(),
              {0, 0, float(source.width()), float(source.height())}, 0xffffffffu, IntRect::Of(destination));
}

bool Graphics::Blit(const RenderTexture& source, RenderTexture& destination, const Material& material, int pass) {
    auto it = Shaders().find(material.shader());
    if (it == Shaders().end()) {
        Debug::LogError("Shader not found: " + material.shader());
        return false;
    }
    const auto& passes = it->second;
    // With two passes, -1, 0 and 1 are accepted; an empty list fails even for -1.
    if (pass >= int(passes.size()) || pass < -1 || passes.empty()) {
        Debug::LogError("Shader " + material.shader() + " has no pass " + std::to_string(pass));
        return false;
    }
    if (!source.IsCreated() || !destination.IsCreated()) {
        Debug::LogError("Blit with a render texture that is not created (shader " + material.shader() + ")");
        return false;
    }
    if (pass >= 0) {
        passes[std::size_t(pass)](source, destination, material);
        return true;
    }
    // Each pass reads what the one before wrote.
    RenderTexture scratch;
    const RenderTexture* from = &source;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        // Of three passes, the first two write new textures of the destination's size and the last
        // writes the destination. `next` moves into `scratch` after its pass returns, because that
        // pass may be reading `scratch`.
        if (i + 1 < passes.size()) {
            RenderTexture next(destination.width(), destination.height());
            passes[i](*from, next, material);
            scratch = std::move(next);
            from = &scratch;
        } else {
            passes[i](*from, destination, material);
        }
    }
    return true;
}

}  // namespace engine::render
