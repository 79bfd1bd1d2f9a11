/*
 * Copies settings out of live interface components with Scan, and puts them back with Add, which
 * attaches a new component, and Init, which applies the values or returns null for a wrong kind.
 * The texture record must also find its picture: in the resources, in the cache at once, or
 * through a routine that may outlast Init. Its path helpers return an empty string for a refused
 * path, and the loading steps take that as nothing to load. A record becoming ready means that
 * loading has ended, with or without a picture. The Describe functions name the members for the
 * written form.
 */
#include "DynamicGUIItemComponents.h"

#include <filesystem>

#include "content/localization/BaseLocalization.h"
#include "content/localization/LocalizationData.h"
#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/Platformer.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/image/Png.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UITexture.h"

namespace {

// Builds the reason Validate returns: Pivot 9 gives "Pivot 9 is not between 0 and 8".
std::string OutOfRange(const char* member, int value, int max) {
    return std::string(member) + " " + std::to_string(value) + " is not between 0 and " + std::to_string(max);
}

// A relative path of plain segments: no "..", no leading "/" or "\", no drive, no control characters.
bool SafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7F || c == '\\' || c == ':') return false;
    // Whole segments are compared, so "a..b" passes while "ui/../x" is refused at its second
    // segment.
    std::size_t start = 0;
    while (start <= path.size()) {
        // Without a further slash find returns npos; min turns that into the path's length, so the
        // last segment ends there and the next start lies past the end, which stops the loop.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view seg(path.data() + start, end - start);
        if (seg == ".." || seg == ".") return false;
        start = end + 1;
    }
    return true;
}

// `file` lies inside `folder` once both are normalised.
bool StaysUnder(const std::string& folder, const std::string& file) {
    namespace fs = std::filesystem;
    // Normalising resolves ".." by text alone, without touching the disk: "cache/../x.png" becomes
    // "x.png" and no longer begins with "cache".
    const fs::path base = fs::path(folder).lexically_normal();
    const fs::path full = fs::path(file).lexically_normal();
    auto b = base.begin(), f = full.begin();
    // A folder written with a trailing slash ends in an empty element, which has no partner in the
    // file path, so the comparison stops there. Comparing element by element also keeps
    // "cacheX/a.png" from counting as inside "cache".
    for (; b != base.end() && !b->empty(); ++b, ++f)
        if (f == full.end() || *b != *f) return false;
    // Something must be left after the folder's own elements, so the folder itself does not count
    // as a file inside it.
    return f != full.end();
}

// Turns PNG bytes into a texture, or logs the source with the decoder's reason and returns null.
// Callers must test for null before they pass the result to SetTexture, which dereferences it.
std::shared_ptr<engine::ui::Texture> Decode(std::string_view bytes, const std::string& name,
                                            const std::string& source) {
    std::string error;
    auto image = engine::image::DecodePng(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &error);
    if (!image) {
        engine::Debug::LogError("DynamicUISimpleTexture: picture refused from " + source + ": " + error);
        return nullptr;
    }
    auto tex = std::make_shared<engine::ui::Texture>();
    // The name is the record's TexturePath, so a later Scan of the widget reads the same path
    // back.
    tex->name = name;
    tex->width = image->width;
    tex->height = image->height;
    tex->rgba = std::move(image->rgba);
    return tex;
}

// The suffix of the detected density (the suffix alone does not run the detection).
std::string RetinaSuffix() {
    Platformer::CurRetinaType();
    return Platformer::CurRetinaSuffix();
}

std::string FileStem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

// ---- DynamicUIWidget

engine::Component* DynamicUIWidget::Add(engine::GameObject* parent) {
    return parent ? parent->AddComponent<engine::ui::UIWidget>() : nullptr;
}

// A null component fails the cast as well, so a failed Add simply ends in null here. The derived
// records call this first and then cast the result to their own kind.
engine::Component* DynamicUIWidget::Init(engine::Component* component) {
    auto* w = dynamic_cast<engine::ui::UIWidget*>(component);
    if (!w) return nullptr;
    // The cast does no range check; Validate is where the number is tested.
    w->SetRawPivot(static_cast<engine::ui::Pivot>(Pivot));
    w->SetDepth(Depth);
    // Fractions are cut off, not rounded: a Size.x of 99.9 gives a width of 99.
    w->SetDimensions(static_cast<int>(Size.x), static_cast<int>(Size.y));
    w->SetColor({r, g, b, a});
    return w;
}

bool DynamicUIWidget::Scan(engine::Component* component) {
    auto* w = dynamic_cast<engine::ui::UIWidget*>(component);
    if (!w) return false;
    Pivot = static_cast<int>(w->pivot());
    Size = w->localSize();
    Depth = w->depth();
    const engine::Color c = w->color();
    r = c.r, g = c.g, b = c.b, a = c.a;
    return true;
}

std::string DynamicUIWidget::Validate() const { return Pivot < 0 || Pivot > 8 ? OutOfRange("Pivot", Pivot, 8) : ""; }

// ---- DynamicUISimpleTexture

std::function<std::string()>& DynamicUISimpleTexture::LocaleCode() {
    // The static is returned by reference, so assigning to it changes the source of the code for
    // all texture records. The default asks the manager at each call and so follows a change of
    // language. An empty code means that only the unlocalised picture is looked for.
    static std::function<std::string()> code = [] {
        auto* lm = LocalizationManager::Current();
        return lm && lm->CurLocalization() ? lm->CurLocalization()->LanguageCode() : std::string();
    };
    return code;
}

std::string DynamicUISimpleTexture::RelativePath(const std::string& locale) const {
    const std::string leaf = TexturePath + RetinaSuffix() + ".png";
    // TexturePath may hold subfolders, but the locale must be a single segment, hence the extra
    // search for a slash.
    if (!SafeRelative(TexturePath) ||
        (!locale.empty() && (!SafeRelative(locale) || locale.find('/') != std::string::npos))) {
        engine::Debug::LogError("DynamicUISimpleTexture: unsafe picture path \"" +
                                (locale.empty() ? "" : locale + "/") + TexturePath + "\", nothing loaded");
        return {};
    }
    return locale.empty() ? leaf : locale + "/" + leaf;
}

std::string DynamicUISimpleTexture::CacheFile(const std::string& locale) const {
    if (CachePath.empty()) return {};  // no cache folder: nothing is read from or written to disk
    const std::string rel = RelativePath(locale);
    if (rel.empty()) return {};
    // The two parts are joined without a separator, so CachePath has to end in a slash: "cache"
    // and "en/a.png" would give "cacheen/a.png", which StaysUnder then refuses.
    std::string file = CachePath + rel;
    if (!StaysUnder(CachePath, file)) {
        engine::Debug::LogError("DynamicUISimpleTexture: cache path " + file + " leaves the cache " + CachePath);
        return {};
    }
    return file;
}

// Tells only that a file exists for the locale or without it; whether it decodes shows when it is
// read.
bool DynamicUISimpleTexture::IsCacheAvailable() const {
    const std::string locale = LocaleCode()();
    for (const std::string& l : {locale, std::string()}) {
        const std::string file = CacheFile(l);
        if (!file.empty() && engine::files::Exists(file)) return true;
        // With an empty locale both entries of the list are the same path, so a second look would
        // be wasted.
        if (locale.empty()) break;
    }
    return false;
}

engine::Component* DynamicUISimpleTexture::Add(engine::GameObject* parent) {
    return parent ? parent->AddComponent<engine::ui::UITexture>() : nullptr;
}

// The widget values go on first, so the element has its recorded size while the picture is still
// to come; SetTexture may change that size later.
engine::Component* DynamicUISimpleTexture::Init(engine::Component* component) {
    auto* tex = dynamic_cast<engine::ui::UITexture*>(DynamicUIWidget::Init(component));
    if (!tex) return nullptr;
    if (LocationPath.empty()) {
        LoadFromResources(tex);
        // A fresh record is ready already, so nothing is raised here for it; callers should look
        // at Ready as well as listen to OnReady.
        SetReady(true);
    } else if (UseCache && !AsyncDownload && IsCacheAvailable()) {
        // Cleared directly so that the SetReady below is a real change and raises OnReady.
        // Listeners therefore run inside Init, before Create has returned the component.
        ready = false;
        DownloadTexture(tex, LocaleCode()());
        SetReady(true);
    } else {
        // The routine gets its own shared pointer, which keeps the record alive until the download
        // ends. This needs the record to be owned by a shared_ptr already; on any other object
        // shared_from_this throws.
        auto self = std::static_pointer_cast<DynamicUISimpleTexture>(shared_from_this());
        ready = false;
        if (!InstancesManager::ExecuteRoutine(Download(self, engine::Ref<engine::ui::UITexture>(tex)))) {
            engine::Debug::LogError("DynamicUISimpleTexture: no core object to download " + TexturePath);
            // No routine will run to report the end, so readiness is restored here; otherwise the
            // whole piece would stay unready.
            SetReady(true);
        }
    }
    return tex;
}

// Fails for a texture widget that names no picture, since the record could not load one again. The
// name of the set texture wins over the widget's own textureName.
bool DynamicUISimpleTexture::Scan(engine::Component* component) {
    auto* tex = dynamic_cast<engine::ui::UITexture*>(component);
    if (!tex || !DynamicUIWidget::Scan(component)) return false;
    if (tex->mainTexture() && !tex->mainTexture()->name.empty())
        TexturePath = tex->mainTexture()->name;
    else if (!tex->textureName().empty())
        TexturePath = tex->textureName();
    else
        return false;
    return true;
}

// Looks for the unlocalised picture only. A missing or undecodable file leaves the widget's
// texture as it was, and the caller still marks the record ready.
void DynamicUISimpleTexture::LoadFromResources(engine::ui::UITexture* texture) {
    if (!SafeRelative(TexturePath)) {
        engine::Debug::LogError("DynamicUISimpleTexture: unsafe picture path \"" + TexturePath + "\", nothing loaded");
        return;
    }
    const std::string file = engine::Paths::ResourcesPath() + "/" + TexturePath + RetinaSuffix() + ".png";
    const auto bytes = engine::files::ReadAll(file);
    if (!bytes) {
        engine::Debug::LogWarning("DynamicUISimpleTexture: no picture in the resources at " + file);
        return;
    }
    if (auto picture = Decode(*bytes, TexturePath, file)) SetTexture(texture, std::move(picture));
}

// Runs to the end without waiting, for the case where Init must finish with the picture in place.
// The first file that exists decides the result: if it cannot be read or decoded, the answer is
// false and no other copy is tried.
bool DynamicUISimpleTexture::DownloadTexture(engine::ui::UITexture* texture, const std::string& locale) {
    for (const std::string& l : {locale, std::string()}) {
        const std::string file = CacheFile(l);
        if (!file.empty() && engine::files::Exists(file)) {
            if (auto bytes = engine::files::ReadAll(file))
                if (auto picture = Decode(*bytes, TexturePath, file)) {
                    // Must come before SetTexture, which looks for the density suffix in this
                    // path.
                    loadedFromPath = file;
                    SetTexture(texture, std::move(picture));
                    return true;
                }
            return false;
        }
        if (locale.empty()) break;
    }
    return false;
}

// Shows the picture and, for one made for a dense screen, brings it back to layout size. The
// picture must not be null.
void DynamicUISimpleTexture::SetTexture(engine::ui::UITexture* texture,
                                        std::shared_ptr<const engine::ui::Texture> picture) {
    // The widget may have been destroyed while a download was under way; the picture is then
    // dropped.
    if (texture && texture->IsAlive() && texture->gameObject()) {
        // Read before the picture is moved away below.
        const int w = picture->width, h = picture->height;
        texture->SetMainTexture(std::move(picture));
        texture->MakePixelPerfect();
        const float scale = Platformer::CurRetinaScale();
        const std::string suffix = RetinaSuffix();
        // Only the file name is searched, not its folders. At scale 2 a 200 by 100 picture is
        // shown at 100 by 50, and an odd width of 75 becomes 37.
        if (scale > 1 && !suffix.empty() && FileStem(loadedFromPath).find(suffix) != std::string::npos)
            texture->SetDimensions(static_cast<int>(static_cast<float>(w) / scale),
                                   static_cast<int>(static_cast<float>(h) / scale));
    }
    // Set even when the widget has gone, as there is nothing more to load for it.
    loaded = true;
}

// Chooses between network and cache for one attempt. Without UseCache, or when forced, it asks the
// remote folder; otherwise it reads the cached file through the same request type, so that
// Download handles both alike.
std::unique_ptr<engine::net::HttpRequest> DynamicUISimpleTexture::FetchRequest(const std::string& locale,
                                                                               bool forceDownload) const {
    const std::string rel = RelativePath(locale);
    if (rel.empty()) return nullptr;
    if (!UseCache || forceDownload) return engine::net::HttpRequest::Get(LocationPath + rel);
    const std::string file = CacheFile(locale);
    // Null makes Download go on to the next attempt without waiting.
    if (file.empty() || !engine::files::Exists(file)) return nullptr;
    engine::net::RequestOptions options;
    options.allowFileScheme = true;  // our own cache file
    return engine::net::HttpRequest::Get("file:///" + file, options);
}

bool DynamicUISimpleTexture::TakeAnswer(engine::net::HttpRequest& request, engine::ui::UITexture* texture,
                                        const std::string& locale) {
    if (request.result() != engine::net::RequestResult::Success) return false;
    const std::string rel = RelativePath(locale);
    const std::string file = CacheFile(locale);
    // An empty cache path is acceptable only when no cache folder is set: the picture is then
    // shown but not stored. With a folder set it means a refused path, and the answer is dropped.
    if (rel.empty() || (file.empty() && !CachePath.empty())) return false;
    // Decoding comes before storing, so an answer that is not a readable picture never reaches the
    // cache.
    auto picture = Decode(request.text(), TexturePath, request.url());
    if (!picture) return false;
    loadedFromPath = file.empty() ? rel : file;
    // Storing depends on CachePath, not on UseCache. An answer that was itself read from the cache
    // is not written again, as its file exists.
    if (!file.empty() && !engine::files::Exists(file)) {
        std::string error;
        // The pixels are copied because the picture itself is still needed for the widget.
        engine::image::Image image{picture->width, picture->height, picture->rgba};
        // The folder comes first, since the locale and TexturePath may add levels that do not
        // exist yet. A failure is only logged; the picture is shown all the same.
        if (!engine::files::CreateDirectories(engine::files::DirectoryOf(file), &error) ||
            !engine::image::SavePng(image, file, &error))
            engine::Debug::LogError("DynamicUISimpleTexture: could not cache " + file + ": " + error);
    }
    SetTexture(texture, std::move(picture));
    return true;
}

// A static coroutine taking its arguments by value: the frame owns them across the waits, while
// the Ref does not have to keep the widget alive. With locale "en", UseCache set and an empty
// cache, the first pass sends nothing; the second asks for the "en" picture and, if that fails,
// for the unlocalised one. Without UseCache both passes go to the network, so up to four requests
// are sent.
engine::Routine DynamicUISimpleTexture::Download(std::shared_ptr<DynamicUISimpleTexture> self,
                                                 engine::Ref<engine::ui::UITexture> texture) {
    self->ready = false;
    // Read once, so a change of language during the download does not mix paths of two locales.
    const std::string locale = LocaleCode()();
    bool set = false;
    // The cache (or the network) for the locale, then without it; failing both, once more from the network.
    for (bool force : {false, true}) {
        // The break after a success leaves only the inner loop; this one ends the outer loop.
        if (set) break;
        for (const std::string& l : {locale, std::string()}) {
            if (auto request = self->FetchRequest(l, force)) {
                request->Send();
                // The request stays in the coroutine frame until its attempt is over, so the raw
                // pointer in the condition remains valid during the wait.
                co_await engine::WaitUntil{[r = request.get()] { return r->isDone(); }};
                // The widget is looked up after the wait, not before it, because it may have been
                // destroyed meanwhile.
                if ((set = self->TakeAnswer(*request, texture.Get(), l))) break;
            }
            if (locale.empty()) break;
        }
    }
    // Reached after failure too, so that waiting code is released; loaded tells whether a picture
    // arrived.
    self->SetReady(true);
}

// ---- DynamicUILabel

engine::Component* DynamicUILabel::Add(engine::GameObject* parent) {
    return parent ? parent->AddComponent<engine::ui::UILabel>() : nullptr;
}

engine::Component* DynamicUILabel::Init(engine::Component* component) {
    auto* label = dynamic_cast<engine::ui::UILabel*>(DynamicUIWidget::Init(component));
    if (!label) return nullptr;
    using engine::ui::UILabel;
    label->SetText(Text);
    label->SetOverflowMethod(static_cast<UILabel::Overflow>(Overflow));
    label->alignment = static_cast<UILabel::Alignment>(Alignment);
    label->applyGradient = ApplyGradient;
    label->shadowStyle = static_cast<UILabel::ShadowStyle>(Shadow);
    label->shadowDistance = ShadowDistance;
    label->SetMaxLineCount(MaxLines);
    label->shadowColor = {sr, sg, sb, sa};
    label->outlineStyle = static_cast<UILabel::OutlineStyle>(Outline);
    label->outlineDistance = OutlineDistance;
    label->outlineColor = {or_, og, ob, oa};
    // At most one of the two text components is added, and LocalizationID wins when both are set.
    if (!LocalizationID.empty())
        label->gameObject()->AddComponent<GUILocalization>()->ID = LocalizationID;
    else if (!StyleID.empty())
        label->gameObject()->AddComponent<GUIStyleTextMounter>()->ID = StyleID;
    return label;
}

// Reads back what Init applies. Neither ID is cleared when its component is absent, so scan into a
// fresh record.
bool DynamicUILabel::Scan(engine::Component* component) {
    auto* label = dynamic_cast<engine::ui::UILabel*>(component);
    if (!label || !DynamicUIWidget::Scan(component)) return false;
    Text = label->text();
    Overflow = static_cast<int>(label->overflowMethod());
    Alignment = static_cast<int>(label->alignment);
    ApplyGradient = label->applyGradient;
    MaxLines = label->maxLineCount();
    Shadow = static_cast<int>(label->shadowStyle);
    ShadowDistance = label->shadowDistance;
    sr = label->shadowColor.r, sg = label->shadowColor.g, sb = label->shadowColor.b, sa = label->shadowColor.a;
    Outline = static_cast<int>(label->outlineStyle);
    OutlineDistance = label->outlineDistance;
    or_ = label->outlineColor.r, og = label->outlineColor.g, ob = label->outlineColor.b, oa = label->outlineColor.a;
    // The same precedence as in Init: a style is looked for only when there is no localisation.
    if (auto* loc = label->gameObject()->GetComponent<GUILocalization>())
        LocalizationID = loc->ID;
    else if (auto* style = label->gameObject()->GetComponent<GUIStyleTextMounter>())
        StyleID = style->ID;
    return true;
}

// Returns the first reason found, the widget's own before the label's. The upper bounds are the
// last values of the enumerations that Init casts to without a check; MaxLines, the distances and
// the colours are not tested.
std::string DynamicUILabel::Validate() const {
    if (auto why = DynamicUIWidget::Validate(); !why.empty()) return why;
    if (Overflow < 0 || Overflow > 3) return OutOfRange("Overflow", Overflow, 3);
    if (Alignment < 0 || Alignment > 4) return OutOfRange("Alignment", Alignment, 4);
    if (Shadow < 0 || Shadow > 1) return OutOfRange("Shadow", Shadow, 1);
    if (Outline < 0 || Outline > 2) return OutOfRange("Outline", Outline, 2);
    return {};
}

// ---- DynamicBoxCollider

engine::Component* DynamicBoxCollider::Add(engine::GameObject* parent) {
    return parent ? parent->AddComponent<engine::BoxCollider>() : nullptr;
}

// IsTrigger is not passed on; only the centre and the size reach the collider.
engine::Component* DynamicBoxCollider::Init(engine::Component* component) {
    auto* box = dynamic_cast<engine::BoxCollider*>(component);
    if (!box) return nullptr;
    box->SetCenter(Center);
    box->SetSize(Size);
    return box;
}

bool DynamicBoxCollider::Scan(engine::Component* component) {
    auto* box = dynamic_cast<engine::BoxCollider*>(component);
    if (!box) return false;
    Center = box->center();
    Size = box->size();
    IsTrigger = true;
    return true;
}

// ---- DynamicButtonAnimation

engine::Component* DynamicButtonAnimation::Add(engine::GameObject* parent) {
    if (!parent) return nullptr;
    // Asked before adding, so that an unregistered component leads to a warning and null, which
    // Init then passes on, and the rest of the piece is still built.
    if (!engine::ComponentRegistry::Find(kComponentName)) {
        engine::Debug::LogWarning(std::string("DynamicButtonAnimation: no ") + kComponentName +
                                  " component, none added");
        return nullptr;
    }
    return parent->AddComponent(kComponentName);
}

engine::Component* DynamicButtonAnimation::Init(engine::Component* component) {
    // The component's class is not known here, so its kind is told by the registered name instead
    // of a cast.
    return component && component->TypeName() == kComponentName ? component : nullptr;
}

bool DynamicButtonAnimation::Scan(engine::Component* component) {
    return component && component->TypeName() == kComponentName;
}

QM_SERIALIZABLE(DynamicUIWidget, "DynamicUIWidget, Quillmere");
QM_SERIALIZABLE(DynamicUISimpleTexture, "DynamicUISimpleTexture, Quillmere");
QM_SERIALIZABLE(DynamicUILabel, "DynamicUILabel, Quillmere");
QM_SERIALIZABLE(DynamicBoxCollider, "DynamicBoxCollider, Quillmere");
QM_SERIALIZABLE(DynamicButtonAnimation, "DynamicButtonAnimation, Quillmere");

// The base describes no fields, so the paths and cache flags are not written; they must be set
// again after reading and before Create. The names given here are the keys of the written form, so
// renaming one breaks existing data.
void DynamicUIWidget::Describe(engine::Schema<DynamicUIWidget>& s) {
    s.Base<DynamicGUIItemComponent>().Field("Depth", &DynamicUIWidget::Depth).Field("Size", &DynamicUIWidget::Size);
    s.Field("Pivot", &DynamicUIWidget::Pivot).Field("r", &DynamicUIWidget::r).Field("g", &DynamicUIWidget::g);
    s.Field("b", &DynamicUIWidget::b).Field("a", &DynamicUIWidget::a);
}

// loadedFromPath and loaded are left out because they describe one run, not the picture.
void DynamicUISimpleTexture::Describe(engine::Schema<DynamicUISimpleTexture>& s) {
    s.Base<DynamicUIWidget>().Field("TexturePath", &DynamicUISimpleTexture::TexturePath);
}

void DynamicUILabel::Describe(engine::Schema<DynamicUILabel>& s) {
    s.Base<DynamicUIWidget>().Field("Text", &DynamicUILabel::Text);
    s.Field("LocalizationID", &DynamicUILabel::LocalizationID).Field("StyleID", &DynamicUILabel::StyleID);
    s.Field("Overflow", &DynamicUILabel::Overflow).Field("Alignment", &DynamicUILabel::Alignment);
    s.Field("ApplyGradient", &DynamicUILabel::ApplyGradient).Field("MaxLines", &DynamicUILabel::MaxLines);
    s.Field("Shadow", &DynamicUILabel::Shadow).Field("ShadowDistance", &DynamicUILabel::ShadowDistance);
    s.Field("sr", &DynamicUILabel::sr).Field("sg", &DynamicUILabel::sg).Field("sb", &DynamicUILabel::sb);
    s.Field("sa", &DynamicUILabel::sa).Field("Outline", &DynamicUILabel::Outline);
    // The key is "or", but the member needs the underscore because "or" is an operator word in
    // C++.
    s.Field("OutlineDistance", &DynamicUILabel::OutlineDistance).Field("or", &DynamicUILabel::or_);
    s.Field("og", &DynamicUILabel::og).Field("ob", &DynamicUILabel::ob).Field("oa", &DynamicUILabel::oa);
}

void DynamicBoxCollider::Describe(engine::Schema<DynamicBoxCollider>& s) {
    s.Base<DynamicGUIItemComponent>().Field("Center", &DynamicBoxCollider::Center);
    s.Field("Size", &DynamicBoxCollider::Size).Field("IsTrigger", &DynamicBoxCollider::IsTrigger);
}

// Has no values of its own: the record's kind alone tells what to add.
void DynamicButtonAnimation::Describe(engine::Schema<DynamicButtonAnimation>& s) { s.Base<DynamicGUIItemComponent>(); }
