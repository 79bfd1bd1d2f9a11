/*
 * Creates, finds, reuses and drops game windows, and rebuilds them when the screen turns. Windows
 * are grouped by kind in loadedTemplates, where an entry holds the templates per orientation and
 * the windows by id. Creation finds or loads a template, takes an idle window or instantiates one,
 * sets it up and subscribes to its events. Those events keep visibleViews sorted with the deepest
 * number first, the order the back button relies on. Init has to run first, because it samples the
 * orientation, creates the UI root and hooks up the level, input and frame events.
 */
#include "gui/windows/WindowsManager.h"

#include <algorithm>
#include <charconv>

#include "core/startup/InputEvents.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/startup/Platformer.h"
#include "core/startup/Settings.h"
#include "core/text/Extensions.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Application.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/panels/UIRoot.h"

using engine::GameObject;
using O = DeviceScreenOrientation;

namespace {
const char* OrientationName(O o) {
    switch (o) {
        case O::Landscape:
            return "Landscape";
        case O::Portrait:
            return "Portrait";
        default:
            return "Unknown";
    }
}

std::string StripClone(std::string name) {
    // Erases the seven characters of the first "(Clone)", so "Shop(Clone)" becomes "Shop". Without
    // this the layout postfix would not be at the end of the name, where GetWindowOrientation
    // looks for it.
    if (auto pos = name.find("(Clone)"); pos != std::string::npos) name.erase(pos, 7);
    return name;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    // The size test comes first because the unsigned subtraction would wrap for a name shorter
    // than the suffix.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

ViewController* FindWindowByUniqueID(const std::string& uniqueID) {
    auto* wm = InstancesManager::WindowsManager();
    // Before a manager exists the answer is null, so a reference just reports no window.
    return wm ? wm->GetWindow(uniqueID) : nullptr;
}

// ---- WindowTemplate

WindowsManager::WindowTemplate::WindowTemplate(TemplatePtr tpl) {
    // std::move is only a cast here; the pointer is taken over in the assignment itself, after the
    // key has been read from the template.
    if (tpl) templates[GetWindowOrientation(*tpl)] = std::move(tpl);
}

WindowsManager::WindowTemplate::WindowTemplate(TemplatePtr tpl, ViewController* first)
    : WindowTemplate(std::move(tpl)) {
    if (first) {
        first->ID = 0;
        Windows[0] = first;
    }
}

// Gives the window the lowest free id: with 0, 1 and 3 taken it gets 2. A slot whose window has
// died still counts as taken until RemoveWnd or CleanUp erases it.
void WindowsManager::WindowTemplate::AddWnd(ViewController* window) {
    if (!window) return;
    int id = 0;
    while (Windows.count(id)) ++id;
    window->ID = id;
    Windows[id] = window;
}

ViewController* WindowsManager::WindowTemplate::GetWnd(int id) const {
    auto it = Windows.find(id);
    return it == Windows.end() ? nullptr : it->second.Get();
}

std::vector<ViewController*> WindowsManager::WindowTemplate::GetWnds(bool onlyActive) const {
    std::vector<ViewController*> out;
    for (auto& [id, w] : Windows)
        if (auto* v = w.Get())
            if (!onlyActive || v->gameObject()->activeInHierarchy()) out.push_back(v);
    return out;
}

// A template without an orientation postfix is filed under Unknown and serves both orientations.
// GetTemplate follows the same rule, so true here means it will find an entry.
bool WindowsManager::WindowTemplate::ContainsOrientedTemplate(O o) const {
    return templates.count(o) || templates.count(O::Unknown);
}

WindowsManager::TemplatePtr WindowsManager::WindowTemplate::GetTemplate(O o) const {
    // The exact orientation is preferred, and the neutral template is only the fallback.
    if (auto it = templates.find(o); it != templates.end()) return it->second;
    if (auto it = templates.find(O::Unknown); it != templates.end()) return it->second;
    return nullptr;
}

void WindowsManager::WindowTemplate::AddTemplate(TemplatePtr tpl, O o) {
    // The first template stays. Once a neutral one is held, nothing more is added, since it
    // already covers any orientation asked for.
    if (tpl && !ContainsOrientedTemplate(o)) templates[o] = std::move(tpl);
}

// With includeInactive a mere slot is enough, even if its window is gone; otherwise a live window
// that is itself switched on is needed.
bool WindowsManager::WindowTemplate::HaveWindows(bool includeInactive) const {
    for (auto& [id, w] : Windows) {
        auto* v = w.Get();
        if (includeInactive ? true : (v && v->gameObject()->activeSelf())) return true;
    }
    return false;
}

void WindowsManager::WindowTemplate::RemoveWnd(const ViewController* window) {
    if (window) RemoveWnd(window->ID);
}

void WindowsManager::WindowTemplate::RemoveWnd(int id) { Windows.erase(id); }

// Finds an idle window to reuse. Being inactive is not enough: a window just made by
// CreateWindowFrom is inactive too until it is shown, and the IsPreloaded flag keeps a reused one
// from being handed out twice.
ViewController* WindowsManager::WindowTemplate::GetFirstNonActive() const {
    for (auto& [id, w] : Windows)
        if (auto* v = w.Get())
            if (!v->gameObject()->activeSelf() && v->IsPreloaded) return v;
    return nullptr;
}

void WindowsManager::WindowTemplate::CleanUp() {
    std::erase_if(Windows, [](auto& kv) { return !kv.second; });
}

// ---- paths

std::string WindowsManager::GetFullWindowTypeName(const IWindowStarter& starter) {
    // This string is the key of loadedTemplates and the part of a unique id before the '!'. Group
    // "Shop" and name "Offer" give "Shop_Offer".
    return starter.GetGroup() + "_" + starter.GetName();
}

std::string WindowsManager::GetFullWindowTypeName(const std::shared_ptr<IWindowStarter>& starter) {
    return starter ? GetFullWindowTypeName(*starter) : std::string();
}

std::string WindowsManager::GetLayoutPostfix(O o) {
    if (o == O::Landscape) return LandscapeLayoutPostfix;
    if (o == O::Portrait) return PortraitLayoutPostfix;
    return {};
}

// Group "Shop" and name "Offer" give "GUI/Shop/Offer" with both flags off. The platform adds a
// folder before the name, the layout a postfix after it, and for Unknown that postfix is empty.
std::string WindowsManager::GetWindowTemplatePath(const IWindowStarter& starter, bool platform, bool layout, O o) {
    std::string path = "GUI/" + starter.GetGroup() + "/";
    if (platform) path += Platformer::CurBuildPlatform() + "/";
    path += starter.GetName();
    if (layout) path += GetLayoutPostfix(o);
    return path;
}

std::string WindowsManager::GetWindowTemplatePath(const IWindowStarter& starter, bool platform, bool layout) const {
    return GetWindowTemplatePath(starter, platform, layout, currentOrientation);
}

O WindowsManager::GetWindowOrientation(const std::string& objectName) {
    const std::string name = StripClone(objectName);
    if (EndsWith(name, LandscapeLayoutPostfix)) return O::Landscape;
    if (EndsWith(name, PortraitLayoutPostfix)) return O::Portrait;
    return O::Unknown;
}

O WindowsManager::GetWindowOrientation(const GameObject* obj) {
    return obj ? GetWindowOrientation(obj->name()) : O::Unknown;
}

O WindowsManager::GetWindowOrientation(const engine::Template& tpl) { return GetWindowOrientation(tpl.root.name); }

WindowsManager::TemplatePtr WindowsManager::LoadWindowTemplateSafe(const IWindowStarter& starter, O o) {
    // Goes from the most specific path to the plainest: platform and layout, platform only, layout
    // only, neither. The first template that loads wins, so a platform template without a layout
    // beats a general one made for the orientation.
    for (auto [platform, layout] : {std::pair{true, true}, {true, false}, {false, true}, {false, false}})
        if (auto tpl = engine::Resources::LoadTemplate(GetWindowTemplatePath(starter, platform, layout, o))) return tpl;
    return nullptr;
}

WindowsManager::TemplatePtr WindowsManager::LoadWindowTemplateSafe(const IWindowStarter& starter) const {
    return LoadWindowTemplateSafe(starter, currentOrientation);
}

WindowsManager::TemplatePtr WindowsManager::LoadGUIRoot() { return engine::Resources::LoadTemplate("GUI/UI Root"); }

// ---- life

WindowsManager::WindowsManager(Basalt::Settings* settings) : settings_(settings) {}

// The handlers are bound to this object, so they must be removed before it goes, or a later event
// would call into a dead manager. Windows can outlive it as well, which is why their events are
// released too.
WindowsManager::~WindowsManager() {
    LevelsManager::OnLevelEnding.Remove(this, &WindowsManager::OnLevelEnding);
    LevelsManager::OnLevelLoaded.Remove(this, &WindowsManager::OnLevelLoaded);
    InputEvents::OnBackButtonPressed.Remove(this, &WindowsManager::OnBackButtonPressed);
    InstancesManager::OnLateUpdate.Remove(this, &WindowsManager::OnLateUpdate);
    for (auto& [key, entry] : loadedTemplates)
        for (auto* w : entry->GetWnds(false)) {
            w->OnDepthChanged.Remove(this, &WindowsManager::Window_OnDepthChanged);
            w->OnShowWindow.Remove(this, &WindowsManager::Window_OnDepthChanged);
            w->OnWindowClosed.Remove(this, &WindowsManager::Window_OnClosed);
            w->OnWindowDestroyed.Remove(this, &WindowsManager::Window_OnDestroyed);
        }
}

// Settings passed to the constructor take precedence over the shared ones.
Basalt::Settings* WindowsManager::GetSettings() const { return settings_ ? settings_ : InstancesManager::Settings(); }

void WindowsManager::ResetForTests() {
    WindowShowHideTime = 0.5f;
    InitialWindowsCount = 0;
    OnDeviceOrientationWillBeChanged.Clear();
    OnDeviceOrientationChanged.Clear();
    OnWindowCreated.Clear();
    OnWindowClosed.Clear();
    ScreenRotation::ResetForTests();
}

bool WindowsManager::Init() {
    LevelsManager::OnLevelEnding.Add(this, &WindowsManager::OnLevelEnding);
    LevelsManager::OnLevelLoaded.Add(this, &WindowsManager::OnLevelLoaded);
    InputEvents::OnBackButtonPressed.Add(this, &WindowsManager::OnBackButtonPressed);
    Basalt::Settings* settings = GetSettings();
    if (settings) WindowShowHideTime = settings->windowShowHideTime;
    // The allowed rotations are saved before Check43 or LockOrientation can change them, because
    // UnlockOrientation puts these values back.
    autorotateToLandscapeLeft = ScreenRotation::autorotateToLandscapeLeft;
    autorotateToLandscapeRight = ScreenRotation::autorotateToLandscapeRight;
    autorotateToPortrait = ScreenRotation::autorotateToPortrait;
    autorotateToPortraitUpsideDown = ScreenRotation::autorotateToPortraitUpsideDown;
    // Takes the first orientation sample by hand. CreateGUIRoot below sizes the root by it, and
    // when rotation is blocked there is no frame subscription to take one later.
    OnLateUpdate();
    if (settings && settings->blockOrientation) {
        orientationCanBeLocked = false;
        settings->SetupLockedOrientation();
    } else if (settings && settings->blockOrientationOn43) {
        Check43();
    } else {
        followsOrientation_ = true;
        InstancesManager::OnLateUpdate.Add(this, &WindowsManager::OnLateUpdate);
    }
    CreateGUIRoot();
    return true;
}

// On a 4:3 screen only landscape stays allowed, locking is switched off and the orientation is no
// longer sampled each frame. Other screens may turn all four ways and are followed like in the
// plain case of Init.
void WindowsManager::Check43() {
    ScreenRotation::autorotateToLandscapeLeft = ScreenRotation::autorotateToLandscapeRight = true;
    if (Extensions::IsScreen43()) {
        ScreenRotation::autorotateToPortrait = ScreenRotation::autorotateToPortraitUpsideDown = false;
        orientationCanBeLocked = false;
        currentOrientation = O::Landscape;
        ScreenRotation::orientation = ScreenRotation::Orientation::AutoRotation;
    } else {
        ScreenRotation::autorotateToPortrait = ScreenRotation::autorotateToPortraitUpsideDown = true;
        followsOrientation_ = true;
        InstancesManager::OnLateUpdate.Add(this, &WindowsManager::OnLateUpdate);
    }
}

void WindowsManager::CreateGUIRoot() {
    if (auto tpl = LoadGUIRoot()) {
        if (GameObject* go = engine::Resources::Instantiate(*tpl)) {
            go->SetName(StripClone(go->name()));
            // The root has to survive scene changes, since new windows are parented to it.
            GameObject::DontDestroyOnLoad(go);
            uiRoot = go;
        }
    }
    if (auto tpl = engine::Resources::LoadTemplate("GUI/TopMost")) {
        if (GameObject* go = engine::Resources::Instantiate(*tpl)) {
            go->SetName(StripClone(go->name()));
            GameObject::DontDestroyOnLoad(go);
            topMost = go;
        }
    }
    if (auto* root = UIRoot()) {
        // The sizes are read before SetupRoot overwrites them. They stay as the portrait reference
        // from which both orientations are derived.
        uiWidth = root->manualWidth;
        uiHeight = root->manualHeight;
        SetupRoot();
    }
}

// Fits the UI root to the current orientation. A root made as 640 by 960 keeps that in portrait
// and gets 960 by 640 in landscape. Working from the stored sizes, not from the root's present
// ones, lets it run repeatedly without swapping them back.
void WindowsManager::SetupRoot() {
    Basalt::Settings* settings = GetSettings();
    if (settings && settings->blockOrientation) return;
    auto* root = UIRoot();
    if (!root) return;
    root->scalingStyle = engine::ui::UIRoot::Scaling::Constrained;
    if (currentOrientation == O::Landscape) {
        root->manualWidth = uiHeight;
        root->manualHeight = uiWidth;
    } else if (currentOrientation == O::Portrait) {
        root->manualWidth = uiWidth;
        root->manualHeight = uiHeight;
    }
    root->fitHeight = true;
    root->fitWidth = false;
    root->UpdateScale();
}

engine::ui::UIRoot* WindowsManager::UIRoot() const {
    auto* go = uiRoot.Get();
    return go ? go->GetComponent<engine::ui::UIRoot>() : nullptr;
}

// ---- orientation

void WindowsManager::OnLateUpdate() {
    auto* app = engine::Application::Current();
    if (!app) return;
    const auto& d = app->device();
    // Only a screen wider than high is landscape: 1024 by 768 is, while a square 800 by 800 counts
    // as portrait.
    const O sample = d.screenWidth > d.screenHeight ? O::Landscape : O::Portrait;
    current = sample;
    // The first sample only sets the starting value. There is no earlier layout to leave, so no
    // event is raised and nothing is rebuilt.
    if (currentOrientation == O::Unknown) {
        currentOrientation = sample;
        return;
    }
    if (currentOrientation == sample) return;
    // Order matters: listeners of this event still see the old currentOrientation and the old
    // windows. Then the value changes, the windows are rebuilt for it, and the second event
    // follows at the end of the frame.
    OnDeviceOrientationWillBeChanged.Raise(sample);
    currentOrientation = sample;
    LayoutChange();
    InstancesManager::ExecuteRoutine(RaiseChangedAtEndOfFrame());
}

engine::Routine WindowsManager::RaiseChangedAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    OnDeviceOrientationChanged.Raise();
}

// Rebuilds the windows made for the other orientation and keeps the rest. It records depths,
// replaces each outdated window with one of the same starter and data, then restores parents and
// depths. Windows with an Unknown layout fit both ways and are left alone.
void WindowsManager::LayoutChange() {
    engine::Debug::Log(std::string("Orientation changed to ") + OrientationName(currentOrientation));
    SetupRoot();
    RefreshVisible();

    // Collected up front because a destroyed window leads to RemoveWindow, which can erase entries
    // of the map being walked. The references become null if a window dies along the way.
    std::vector<engine::Ref<ViewController>> rebuild;
    for (auto& [key, entry] : loadedTemplates) {
        if (!entry->HaveWindows(true)) continue;
        for (auto* w : entry->GetWnds(false))
            if (w->Layout != O::Unknown && w->Layout != currentOrientation) rebuild.emplace_back(w);
    }
    auto toRebuild = [&](ViewController* v) {
        return std::any_of(rebuild.begin(), rebuild.end(), [v](auto& r) { return r.Get() == v; });
    };
    // Showing the rebuilt windows may shift the depths of those that stay, so these are noted per
    // panel, inactive panels included, and written back at the end.
    std::vector<std::pair<engine::Ref<engine::ui::UIPanel>, int>> depths;
    for (auto& ref : visibleViews) {
        ViewController* v = ref.Get();
        if (!v || toRebuild(v)) continue;
        for (auto* p : v->gameObject()->GetComponentsInChildren<engine::ui::UIPanel>(true))
            depths.emplace_back(p, p->depth());
    }
    // Runs parallel to rebuild, index by index, and is read before the first window is destroyed.
    // The -1 only fills the slot of a dead window, which the loop below skips.
    std::vector<int> oldDepth;
    for (auto& r : rebuild) oldDepth.push_back(r ? r->Depth() : -1);

    std::vector<std::pair<engine::Ref<ViewController>, std::string>> pairs;
    for (std::size_t i = 0; i < rebuild.size(); ++i) {
        ViewController* old = rebuild[i].Get();
        if (!old) continue;
        // Everything needed from the old window is copied out before DestroyWindow. The parent is
        // kept as an id, because it may itself be replaced in this loop.
        ViewController* parent = old->Parent.Get();
        const std::string parentId = parent ? parent->UniqueID() : std::string();
        const bool active = old->gameObject()->activeInHierarchy();
        auto starter = old->TypeInfo;
        auto data = old->GetTransientData();
        // Destroying comes before creating: once RemoveWindow has freed the id, AddWnd can give
        // the same number again, and references that hold the unique id then find the new window.
        old->DestroyWindow(true);
        ViewController* made = nullptr;
        if (active) {
            if (auto ref = CreateWindow(starter, data)) made = ref->View();
            if (made) {
                made->ShowImmediate();
                if (auto* p = made->CachedPanel()) depths.emplace_back(p, oldDepth[i]);
            }
        } else {
            // A hidden window is only preloaded again. This gives null when the kind still holds a
            // template for the orientation, and then a new window is made on demand.
            made = PreloadWindow(starter, currentOrientation);
        }
        if (made) pairs.emplace_back(made, parentId);
    }
    // Parents are resolved only now, when all replacements exist; a child may come earlier in the
    // list than its parent.
    for (auto& [w, parentId] : pairs)
        if (auto* v = w.Get()) v->Parent = parentId.empty() ? nullptr : GetWindow(parentId);
    for (auto& [p, depth] : depths)
        if (auto* panel = p.Get()) panel->SetDepth(depth);
    // The order of visibleViews is settled last, when the depths are final.
    SortVisible();
}

// Allows both directions of the orientation in use and forbids the other two, so the device can
// still be flipped by half a turn. While the orientation is Unknown nothing changes.
void WindowsManager::LockOrientation() {
    if (!orientationCanBeLocked) return;
    if (currentOrientation == O::Portrait) {
        ScreenRotation::autorotateToPortrait = ScreenRotation::autorotateToPortraitUpsideDown = true;
        ScreenRotation::autorotateToLandscapeLeft = ScreenRotation::autorotateToLandscapeRight = false;
    } else if (currentOrientation == O::Landscape) {
        ScreenRotation::autorotateToPortrait = ScreenRotation::autorotateToPortraitUpsideDown = false;
        ScreenRotation::autorotateToLandscapeLeft = ScreenRotation::autorotateToLandscapeRight = true;
    }
}

void WindowsManager::UnlockOrientation() {
    if (!orientationCanBeLocked) return;
    ScreenRotation::autorotateToLandscapeLeft = autorotateToLandscapeLeft;
    ScreenRotation::autorotateToLandscapeRight = autorotateToLandscapeRight;
    ScreenRotation::autorotateToPortrait = autorotateToPortrait;
    ScreenRotation::autorotateToPortraitUpsideDown = autorotateToPortraitUpsideDown;
    ScreenRotation::orientation = ScreenRotation::Orientation::AutoRotation;
}

// ---- windows

std::shared_ptr<ViewControllerReference<>> WindowsManager::CreateWindow(
    std::shared_ptr<IWindowStarter> starter, std::shared_ptr<ViewController::ViewTransientData> transientData) {
    return CreateWindow(nullptr, std::move(starter), std::move(transientData));
}

std::shared_ptr<ViewControllerReference<>> WindowsManager::CreateWindow(
    ViewController* parent, std::shared_ptr<IWindowStarter> starter,
    std::shared_ptr<ViewController::ViewTransientData> transientData) {
    return CreateWindowFrom(nullptr, parent, std::move(starter), std::move(transientData));
}

std::shared_ptr<ViewControllerReference<>> WindowsManager::CreateWindowExternal(
    TemplatePtr tpl, std::shared_ptr<IWindowStarter> starter,
    std::shared_ptr<ViewController::ViewTransientData> transientData) {
    // Without this test a null template would make CreateWindowFrom load one by the starter's
    // path.
    if (!tpl) return nullptr;
    return CreateWindowFrom(std::move(tpl), nullptr, std::move(starter), std::move(transientData));
}

// Makes a window object under the UI root without registering it; the caller does that with
// AddWnd. Null means no fitting template, a failed instantiation or no ViewController on the
// object, and in the last case the new object is destroyed again.
ViewController* WindowsManager::Instantiate(const WindowTemplate& entry, O o) const {
    TemplatePtr tpl = entry.GetTemplate(o);
    if (!tpl) return nullptr;
    GameObject* parentObj = uiRoot.Get();
    GameObject* go = engine::Resources::Instantiate(*tpl, parentObj ? parentObj->transform() : nullptr);
    if (!go) return nullptr;
    go->SetName(StripClone(go->name()));
    // Hanging the object under the scaled UI root may leave another local scale on it, so it is
    // set to one.
    go->transform()->SetLocalScale(engine::Vector3::One());
    auto* window = go->GetComponentInChildren<ViewController>(true);
    if (!window) window = go->GetComponentInParent<ViewController>();
    if (!window) {
        engine::Debug::LogError("The window template " + tpl->path + " has no window script");
        GameObject::DestroyImmediate(go);
    }
    return window;
}

// Common path of all the create calls. It returns the window inactive, so the caller still has to
// show it, and null when there is no starter or template or the window dies during setup.
WindowsManager::ReferencePtr WindowsManager::CreateWindowFrom(
    TemplatePtr external, ViewController* parent, std::shared_ptr<IWindowStarter> starter,
    std::shared_ptr<ViewController::ViewTransientData> transientData) {
    if (!starter) return nullptr;
    const std::string key = GetFullWindowTypeName(*starter);
    auto it = loadedTemplates.find(key);
    WindowTemplate* entry = it != loadedTemplates.end() ? it->second.get() : nullptr;
    if (!entry || !entry->ContainsOrientedTemplate(currentOrientation)) {
        // A template passed in is used only if the kind holds none for this orientation; otherwise
        // the held one is kept.
        TemplatePtr tpl = external ? external : LoadWindowTemplateSafe(*starter);
        if (tpl) {
            if (!entry) {
                auto made = std::make_unique<WindowTemplate>(tpl);
                entry = made.get();
                loadedTemplates[key] = std::move(made);
            } else {
                entry->AddTemplate(tpl, GetWindowOrientation(*tpl));
            }
        }
    }
    if (!entry) return nullptr;

    ViewController* window = entry->GetFirstNonActive();
    if (window) {
        // Clearing the flag takes the window out of the idle pool, and it is switched on so that
        // the setup below runs on an active object.
        window->IsPreloaded = false;
        window->gameObject()->SetActive(true);
    } else {
        window = Instantiate(*entry, currentOrientation);
        if (!window) return nullptr;
        entry->AddWnd(window);
    }
    // SetupModels, InitTransiented and the created event run foreign code that may destroy the
    // window. The reference is tested after each of them before the raw pointer is used again.
    engine::Ref<ViewController> ref(window);
    window->TypeInfo = starter;
    starter->SetupModels(window);
    if (!ref) return nullptr;
    window->Parent = parent;
    window->Layout = GetWindowOrientation(window->gameObject());
    try {
        window->InitTransiented(std::move(transientData));
    } catch (const std::exception& e) {
        engine::Debug::LogError("Failed to init view controller for starter (" + key + "):" + e.what() + "\n");
    }
    if (!ref) return nullptr;
    window->gameObject()->SetActive(false);
    // A reused window may carry the subscriptions of its earlier use. Removing before adding keeps
    // one of each, so a close is not handled twice.
    window->OnDepthChanged.Remove(this, &WindowsManager::Window_OnDepthChanged);
    window->OnDepthChanged.Add(this, &WindowsManager::Window_OnDepthChanged);
    window->OnShowWindow.Remove(this, &WindowsManager::Window_OnDepthChanged);
    window->OnShowWindow.Add(this, &WindowsManager::Window_OnDepthChanged);
    window->OnWindowClosed.Remove(this, &WindowsManager::Window_OnClosed);
    window->OnWindowClosed.Add(this, &WindowsManager::Window_OnClosed);
    window->OnWindowDestroyed.Remove(this, &WindowsManager::Window_OnDestroyed);
    window->OnWindowDestroyed.Add(this, &WindowsManager::Window_OnDestroyed);
    engine::Debug::Log("Window created: " + window->UniqueID());
    OnWindowCreated.Raise(window);
    if (!ref) return nullptr;
    return std::make_shared<ViewControllerReference<>>(window);
}

ViewController* WindowsManager::PreloadWindow(std::shared_ptr<IWindowStarter> starter) {
    return PreloadWindow(std::move(starter), currentOrientation);
}

// Makes one idle window ahead of time so that CreateWindowFrom can take it later. Models,
// transient data and event subscriptions are left to that call. Null does not always mean failure:
// it is also the answer when the kind already has a template for the orientation or an idle
// window.
ViewController* WindowsManager::PreloadWindow(std::shared_ptr<IWindowStarter> starter, O o) {
    if (!starter) return nullptr;
    const std::string key = GetFullWindowTypeName(*starter);
    auto it = loadedTemplates.find(key);
    WindowTemplate* entry = it != loadedTemplates.end() ? it->second.get() : nullptr;
    if (entry && entry->ContainsOrientedTemplate(o)) return nullptr;
    TemplatePtr tpl = LoadWindowTemplateSafe(*starter, o);
    if (!tpl) return nullptr;
    if (!entry) {
        auto made = std::make_unique<WindowTemplate>(tpl);
        entry = made.get();
        loadedTemplates[key] = std::move(made);
    } else {
        entry->AddTemplate(tpl, GetWindowOrientation(*tpl));
    }
    if (entry->GetFirstNonActive()) return nullptr;
    ViewController* window = Instantiate(*entry, o);
    if (!window) return nullptr;
    window->IsPreloaded = true;
    window->TypeInfo = starter;
    window->gameObject()->SetActive(false);
    entry->AddWnd(window);
    engine::Debug::Log("Window preloaded: " + window->UniqueID());
    return window;
}

ViewController* WindowsManager::GetWindow(const std::string& kindKey, int id) const {
    auto it = loadedTemplates.find(kindKey);
    return it == loadedTemplates.end() ? nullptr : it->second->GetWnd(id);
}

// Splits an id such as "Shop_Offer!2" into kind and number. Null is returned for no '!' or more
// than one, and for a number that is empty, too large for int or followed by other characters, as
// in "2x".
ViewController* WindowsManager::GetWindow(const std::string& uniqueID) const {
    const auto bang = uniqueID.find('!');
    if (bang == std::string::npos || uniqueID.find('!', bang + 1) != std::string::npos) return nullptr;
    const std::string idText = uniqueID.substr(bang + 1);
    int id = 0;
    auto [end, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
    if (idText.empty() || ec != std::errc() || end != idText.data() + idText.size()) return nullptr;
    return GetWindow(uniqueID.substr(0, bang), id);
}

std::shared_ptr<ViewControllerReference<>> WindowsManager::GetWindowReference(const std::string& kindKey,
                                                                              int id) const {
    auto* w = GetWindow(kindKey, id);
    return w ? std::make_shared<ViewControllerReference<>>(w) : nullptr;
}

std::vector<ViewController*> WindowsManager::GetAllWindows(const std::string& kindKey, bool onlyActive) const {
    auto it = loadedTemplates.find(kindKey);
    return it == loadedTemplates.end() ? std::vector<ViewController*>{} : it->second->GetWnds(onlyActive);
}

bool WindowsManager::HaveWindows(const std::string& kindKey) const {
    auto it = loadedTemplates.find(kindKey);
    return it != loadedTemplates.end() && it->second->HaveWindows(false);
}

std::vector<ViewController*> WindowsManager::GetAllWindows() const {
    std::vector<ViewController*> out;
    for (auto& [key, entry] : loadedTemplates)
        for (auto* w : entry->GetWnds(false))
            if (std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
    return out;
}

void WindowsManager::ClearDestroyedWindows() {
    for (auto& [key, entry] : loadedTemplates) entry->CleanUp();
}

// Sets the baseline for IsNonInitialWindowsExist: with 2 windows captured, a third visible one
// makes that true. Only the count is compared, not which windows they are.
int WindowsManager::CaptureInitialWindowsCount() {
    InitialWindowsCount = static_cast<int>(VisibleViews().size());
    return InitialWindowsCount;
}

bool WindowsManager::IsNonInitialWindowsExist() const {
    return static_cast<int>(VisibleViews().size()) > InitialWindowsCount;
}

std::vector<ViewController*> WindowsManager::VisibleViews() const {
    std::vector<ViewController*> out;
    for (auto& r : visibleViews)
        if (auto* v = r.Get()) out.push_back(v);
    return out;
}

// Puts the highest depth first, so depths 10, 30, 20 become 30, 20, 10, and equal depths keep
// their order. Dead references must go first because the comparison dereferences both sides.
void WindowsManager::SortVisible() {
    std::erase_if(visibleViews, [](auto& r) { return !r; });
    std::stable_sort(visibleViews.begin(), visibleViews.end(),
                     [](auto& a, auto& b) { return a->Depth() > b->Depth(); });
}

// Builds the list anew from the registered windows, unlike the event handlers, which change it one
// window at a time.
void WindowsManager::RefreshVisible() {
    visibleViews.clear();
    for (auto* w : GetAllWindows())
        if (w->gameObject()->activeInHierarchy() &&
            (w->State() == ViewController::WindowState::Showing || w->State() == ViewController::WindowState::Visible))
            visibleViews.emplace_back(w);
    SortVisible();
}

// Handles show events as well as depth changes, so a window enters the list here when it first
// appears. One already listed is only sorted again.
void WindowsManager::Window_OnDepthChanged(ViewController* window) {
    if (!window) return;
    // A hidden window whose depth moved is not on screen.
    const auto s = window->State();
    if (s != ViewController::WindowState::Showing && s != ViewController::WindowState::Visible) return;
    if (std::none_of(visibleViews.begin(), visibleViews.end(), [window](auto& r) { return r.Get() == window; }))
        visibleViews.emplace_back(window);
    SortVisible();
}

void WindowsManager::Closed(ViewController* window, bool raise) {
    if (!window) return;
    // A window that is kept after closing becomes idle, and GetFirstNonActive can offer it for the
    // next creation.
    if (!window->DestroyOnClose) window->IsPreloaded = true;
    std::erase_if(visibleViews, [window](auto& r) { return !r || r.Get() == window; });
    SortVisible();
    if (raise) OnWindowClosed.Raise(window);
}

void WindowsManager::Window_OnClosed(ViewController* window) { Closed(window, true); }

void WindowsManager::Window_OnDestroyed(ViewController* window) { RemoveWindow(window); }

void WindowsManager::RemoveWindow(ViewController* window) {
    if (!window) return;
    // Runs before the starter is checked, so a window without one still leaves the visible list.
    // The closed event is not raised for a destruction.
    Closed(window, false);
    if (!window->TypeInfo) return;
    auto it = loadedTemplates.find(GetFullWindowTypeName(*window->TypeInfo));
    if (it == loadedTemplates.end()) return;
    WindowTemplate& entry = *it->second;
    // The slot is cleared only if it still holds this very window; the id may belong to another
    // one by now.
    if (entry.GetWnd(window->ID) == window) entry.RemoveWnd(window->ID);
    bool anyActive = false;
    for (auto* w : entry.GetWnds(false))
        if (w != window && w->gameObject()->activeSelf()) anyActive = true;
    // When no other window of the kind is switched on, the whole entry goes, templates included,
    // and the next creation loads them again. The entry reference is invalid after this.
    if (!anyActive) loadedTemplates.erase(it);
}

// ---- input and scenes

void WindowsManager::OnBackButtonPressed() {
    if (LevelsManager::levelLoadingState != LevelsManager::LoadingState::Idle) return;
    // Walks a copy of the list from the top window down, so a handler may close windows. The first
    // window that processes the button ends the search, even if it is still Showing and the press
    // has no effect. A window that blocks input stops it as well.
    for (auto* v : VisibleViews()) {
        if (v->ProcessBackButton) {
            if (v->State() == ViewController::WindowState::Visible)
                static_cast<IBackButtonProcessor*>(v)->OnBackButton();
            return;
        }
        if (v->InputBlockNeeded) return;
    }
}

// Forgets windows and templates with the old level, so kinds are loaded afresh and their ids start
// at 0 again.
void WindowsManager::OnLevelEnding() {
    loadedTemplates.clear();
    visibleViews.clear();
}

// Windows registered since the level ended may already be showing, so the list is rebuilt from
// them.
void WindowsManager::OnLevelLoaded() { RefreshVisible(); }
