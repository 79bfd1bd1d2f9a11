#pragma once
// The five component records of a data-driven interface piece: a plain widget, a texture widget with its
// picture, a label, a box collider and a button animation. Enumerations are written as their numbers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DynamicGUIItemComponent.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/serial/MathTypes.h"

namespace engine::ui {
class UITexture;
struct Texture;
}  // namespace engine::ui
namespace engine::net {
class HttpRequest;
}

class DynamicUIWidget : public DynamicGUIItemComponent {
public:
    int Depth = 0;
    engine::Vector2 Size{1, 1};
    int Pivot = 4;  // the toolkit's pivot, 0 top-left to 8 bottom-right
    float r = 1, g = 1, b = 1, a = 1;

    bool IsCacheAvailable() const override { return true; }
    engine::Component* Add(engine::GameObject* parent) override;
    engine::Component* Init(engine::Component* component) override;
    bool Scan(engine::Component* component) override;
    std::string Validate() const override;

    static void Describe(engine::Schema<DynamicUIWidget>& s);
};

class DynamicUISimpleTexture : public DynamicUIWidget {
public:
    std::string TexturePath;  // relative picture path without the retina suffix and extension
    std::string loadedFromPath;
    bool loaded = false;

    // The current locale's language code; the localisation manager's unless a test sets another.
    static std::function<std::string()>& LocaleCode();

    bool IsCacheAvailable() const override;
    engine::Component* Add(engine::GameObject* parent) override;
    engine::Component* Init(engine::Component* component) override;
    bool Scan(engine::Component* component) override;

    // "L/" + TexturePath + retina suffix + ".png" (no folder for an empty locale); "" when TexturePath or
    // the locale is not a safe relative path (logged).
    std::string RelativePath(const std::string& locale) const;
    // CachePath + the relative path; "" without a cache folder, or when the path is unsafe or would leave it.
    std::string CacheFile(const std::string& locale) const;
    // Reads the cached copy, localised first; true when a picture was set.
    bool DownloadTexture(engine::ui::UITexture* texture, const std::string& locale);
    void SetTexture(engine::ui::UITexture* texture, std::shared_ptr<const engine::ui::Texture> picture);

    static void Describe(engine::Schema<DynamicUISimpleTexture>& s);

private:
    static engine::Routine Download(std::shared_ptr<DynamicUISimpleTexture> self,
                                    engine::Ref<engine::ui::UITexture> texture);
    // The request of one fetch attempt; null when there is nothing to ask (no cached copy, bad path).
    std::unique_ptr<engine::net::HttpRequest> FetchRequest(const std::string& locale, bool forceDownload) const;
    // Takes the answer of a finished fetch; true when a picture was set.
    bool TakeAnswer(engine::net::HttpRequest& request, engine::ui::UITexture* texture, const std::string& locale);
    void LoadFromResources(engine::ui::UITexture* texture);
};

class DynamicUILabel : public DynamicUIWidget {
public:
    std::string Text, LocalizationID, StyleID;
    int Overflow = 0;   // 0 shrink, 1 clamp, 2 resize freely, 3 resize height
    int Alignment = 0;  // 0 automatic, 1 left, 2 centre, 3 right, 4 justified
    bool ApplyGradient = false;
    int MaxLines = 0;
    int Shadow = 0;  // 0 none, 1 shadow
    engine::Vector2 ShadowDistance{1, 1};
    float sr = 1, sg = 1, sb = 1, sa = 1;
    int Outline = 0;  // 0 none, 1 outline, 2 eight-way outline
    engine::Vector2 OutlineDistance{1, 1};
    float or_ = 1, og = 1, ob = 1, oa = 1;

    engine::Component* Add(engine::GameObject* parent) override;
    engine::Component* Init(engine::Component* component) override;
    bool Scan(engine::Component* component) override;
    std::string Validate() const override;

    static void Describe(engine::Schema<DynamicUILabel>& s);
};

class DynamicBoxCollider : public DynamicGUIItemComponent {
public:
    engine::Vector3 Center;
    engine::Vector3 Size{1, 1, 1};
    // The engine's colliders only take touches, so every one acts as a trigger; kept for the written form.
    bool IsTrigger = true;

    engine::Component* Add(engine::GameObject* parent) override;
    engine::Component* Init(engine::Component* component) override;
    bool Scan(engine::Component* component) override;

    static void Describe(engine::Schema<DynamicBoxCollider>& s);
};

// Stands for a ButtonAnimation, found and added by its registered name: nothing is added while no library
// registers that component.
class DynamicButtonAnimation : public DynamicGUIItemComponent {
public:
    static constexpr const char* kComponentName = "ButtonAnimation";

    engine::Component* Add(engine::GameObject* parent) override;
    engine::Component* Init(engine::Component* component) override;
    bool Scan(engine::Component* component) override;

    static void Describe(engine::Schema<DynamicButtonAnimation>& s);
};
