#pragma once
// Textures and materials as the drawing code and the memory accounting see them. A texture keeps its declared GPU
// format (what it would take on a device) beside the decoded RGBA8 pixels the software renderer reads.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace engine {

enum class TextureFormat {
    Alpha8,
    ARGB4444,
    RGB24,
    RGBA32,
    ARGB32,
    RGB565,
    RGBA4444,
    BGRA32,
    PVRTC_RGB2,
    PVRTC_RGBA2,
    PVRTC_RGB4,
    PVRTC_RGBA4,
    ETC_RGB4,
};

// Bytes a texture of that size and format takes, mipmaps not counted; the sub-byte formats are truncated.
std::int64_t EstimateTextureBytes(int width, int height, TextureFormat format);
// The format of its name ("RGBA32", "RGB565", "ETC_RGB4", ...); false for an unknown name.
bool TextureFormatFromName(const std::string& name, TextureFormat& out);

class Texture2D {
public:
    Texture2D() = default;
    Texture2D(std::string name, int width, int height, TextureFormat format)
        : name(std::move(name)), width(width), height(height), format(format) {}
    ~Texture2D() { Unload(); }
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    std::string name;
    std::string resourcePath;  // the picture behind it, when it came from one
    int width = 0, height = 0;
    TextureFormat format = TextureFormat::RGBA32;

    // Decoded pixels, top row first, straight alpha; empty while unloaded and for blank textures.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // In memory: decoded, or a blank texture made or remade by MarkLoaded.
    bool isLoaded() const { return loaded_; }
    // Takes decoded pixels (width * height * 4 bytes) and counts them as held.
    void SetPixels(int w, int h, std::vector<std::uint8_t> rgba);
    void MarkLoaded() { loaded_ = true; }
    // Frees the pixels; the size and format stay so the texture can be loaded again.
    void Unload();

    // Decoded pixel bytes held by all textures of the process.
    static std::int64_t DecodedBytes() { return decodedBytes_.load(); }

private:
    std::vector<std::uint8_t> pixels_;
    bool loaded_ = false;
    static inline std::atomic<std::int64_t> decodedBytes_{0};
};

struct Material {
    std::string name;
    std::string shader = "Unlit/Transparent Colored";
    std::shared_ptr<Texture2D> mainTexture;
    std::shared_ptr<Texture2D> alphaTexture;  // separate alpha page, when the format has none
    Color color = Color::White();
    int renderQueue = -1;  // draw order among materials; -1: the shader's own

    // Further textures of the shader by property name ("_MainTex1"), each with its offset in texture units.
    void SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture) {
        textures_[property] = std::move(texture);
    }
    // Null for a property never set.
    std::shared_ptr<Texture2D> GetTexture(const std::string& property) const {
        auto it = textures_.find(property);
        return it == textures_.end() ? nullptr : it->second;
    }
    // Named values of the shader ("_Saturate", "_TintColor"); `fallback` for a name never set.
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(const std::string& property, float fallback = 0) const {
        auto it = floats_.find(property);
        return it == floats_.end() ? fallback : it->second;
    }
    void SetColor(const std::string& property, Color value) { colors_[property] = value; }
    Color GetColor(const std::string& property, Color fallback = Color::White()) const {
        auto it = colors_.find(property);
        return it == colors_.end() ? fallback : it->second;
    }
    // Named directions and positions of the shader ("_LightDir"); `fallback` for a name never set.
    void SetVector(const std::string& property, Vector3 value) { vectors_[property] = value; }
    Vector3 GetVector(const std::string& property, Vector3 fallback = {}) const {
        auto it = vectors_.find(property);
        return it == vectors_.end() ? fallback : it->second;
    }
    bool HasProperty(const std::string& property) const {
        return floats_.count(property) || colors_.count(property) || textures_.count(property) ||
               vectors_.count(property);
    }
    // A material of its own with the same shader, textures and values (a renderer's instance); drop it to
    // destroy it.
    static std::shared_ptr<Material> Copy(const Material& from) { return std::make_shared<Material>(from); }

    void SetTextureOffset(const std::string& property, Vector2 offset) { offsets_[property] = offset; }
    // Zero for a property never set.
    Vector2 GetTextureOffset(const std::string& property) const {
        auto it = offsets_.find(property);
        return it == offsets_.end() ? Vector2{} : it->second;
    }

private:
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;
    std::map<std::string, Vector2> offsets_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vector3> vectors_;
};

}  // namespace engine
