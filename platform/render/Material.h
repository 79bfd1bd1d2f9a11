#pragma once
// Materials for blits: a shader chosen by name, with named colour, float, vector and texture parameters,
// and passes that turn a source render texture into a destination. Effects (outlines, blurs) register
// their shaders' passes; "Copy" is built in.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderTexture.h"
#include "platform/ui/layout/UIMath.h"

namespace engine::render {

class Material {
public:
    explicit Material(std::string shader = "Copy") : shader_(std::move(shader)) {}
    const std::string& shader() const { return shader_; }

    void SetColor(const std::string& name, Color value) { colors_[name] = value; }
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    void SetVector(const std::string& name, ui::Vector4 value) { vectors_[name] = value; }
    void SetTexture(const std::string& name, std::shared_ptr<const RenderTexture> value) {
        textures_[name] = std::move(value);
    }
    bool HasProperty(const std::string& name) const;
    // The value, or `fallback` when the parameter was never set.
    Color GetColor(const std::string& name, Color fallback = Color::White()) const;
    float GetFloat(const std::string& name, float fallback = 0) const;
    ui::Vector4 GetVector(const std::string& name, ui::Vector4 fallback = {}) const;
    std::shared_ptr<const RenderTexture> GetTexture(const std::string& name) const;

private:
    std::string shader_;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, ui::Vector4> vectors_;
    std::map<std::string, std::shared_ptr<const RenderTexture>> textures_;
};

// One pass: reads `source` (and the material's parameters), writes every pixel of `destination`.
using MaterialPass =
    std::function<void(const RenderTexture& source, RenderTexture& destination, const Material& material)>;

class Graphics {
public:
    // Registers (or replaces) the passes of a shader.
    static void RegisterShader(const std::string& name, std::vector<MaterialPass> passes);
    static int PassCount(const std::string& shader);
    // Copies `source` into `destination`, stretched to its size, nearest texel.
    static void Blit(const RenderTexture& source, RenderTexture& destination);
    // Runs pass `pass` of the material's shader (-1: every pass in turn, each reading the last one's result).
    // False with a logged error for an unknown shader or pass, or textures that are not created.
    static bool Blit(const RenderTexture& source, RenderTexture& destination, const Material& material, int pass = -1);
};

}  // namespace engine::render
