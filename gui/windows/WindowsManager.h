#pragma once
// Creates, finds and closes windows: builds the GUI root, loads window templates by kind and orientation,
// hands out kept windows again, numbers the instances of each kind, keeps the windows on screen ordered
// topmost first, routes the back key and rebuilds orientation-specific windows when the screen turns.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/windows/DeviceScreenOrientation.h"
#include "gui/windows/ViewControllerReference.h"
#include "core/startup/ICoreManager.h"
#include "platform/base/Event.h"
#include "platform/engine/resources/Resources.h"

namespace Basalt {
class Settings;
}
namespace engine::ui {
class UIRoot;
}

class WindowsManager : public ICoreManager {
public:
    using DeviceScreenOrientation = ::DeviceScreenOrientation;
    using TemplatePtr = std::shared_ptr<const engine::Template>;

    // The cache entry of one window kind.
    class WindowTemplate {
    public:
        std::map<DeviceScreenOrientation, TemplatePtr> templates;
        std::map<int, engine::Ref<ViewController>> Windows;

        explicit WindowTemplate(TemplatePtr tpl);
        WindowTemplate(TemplatePtr tpl, ViewController* first);
        // Gives the window the smallest free id and keeps it.
        void AddWnd(ViewController* window);
        ViewController* GetWnd(int id) const;
        std::vector<ViewController*> GetWnds(bool onlyActive) const;
        bool ContainsOrientedTemplate(DeviceScreenOrientation o) const;
        TemplatePtr GetTemplate(DeviceScreenOrientation o) const;
        void AddTemplate(TemplatePtr tpl, DeviceScreenOrientation o);
        bool HaveWindows(bool includeInactive) const;
        void RemoveWnd(const ViewController* window);
        void RemoveWnd(int id);
        ViewController* GetFirstNonActive() const;
        void CleanUp();
    };

    static inline float WindowShowHideTime = 0.5f;  // seconds
    static inline int InitialWindowsCount = 0;
    static inline engine::Event<DeviceScreenOrientation> OnDeviceOrientationWillBeChanged;
    static inline engine::Event<> OnDeviceOrientationChanged;
    static inline engine::Event<ViewController*> OnWindowCreated;
    static inline engine::Event<ViewController*> OnWindowClosed;
    static inline const std::string LandscapeLayoutPostfix = "_l";
    static inline const std::string PortraitLayoutPostfix = "_p";

    // settings: whose switches apply; none: the core object's settings.
    explicit WindowsManager(Basalt::Settings* settings = nullptr);
    ~WindowsManager() override;
    bool Init() override;

    // ---- paths and templates
    static std::string GetFullWindowTypeName(const IWindowStarter& starter);
    static std::string GetFullWindowTypeName(const std::shared_ptr<IWindowStarter>& starter);
    static std::string GetWindowTemplatePath(const IWindowStarter& starter, bool platform, bool layout,
                                             DeviceScreenOrientation orientation);
    std::string GetWindowTemplatePath(const IWindowStarter& starter, bool platform, bool layout) const;
    static std::string GetLayoutPostfix(DeviceScreenOrientation orientation);
    std::string GetCurrentLayoutPostfix() const { return GetLayoutPostfix(currentOrientation); }
    static DeviceScreenOrientation GetWindowOrientation(const std::string& objectName);
    static DeviceScreenOrientation GetWindowOrientation(const engine::GameObject* obj);
    static DeviceScreenOrientation GetWindowOrientation(const engine::Template& tpl);
    // The first of the platform/suffix, platform, suffix and plain paths that exists; null when none.
    static TemplatePtr LoadWindowTemplateSafe(const IWindowStarter& starter, DeviceScreenOrientation orientation);
    TemplatePtr LoadWindowTemplateSafe(const IWindowStarter& starter) const;
    static TemplatePtr LoadGUIRoot();

    // ---- windows
    // A set-up, inactive window of the starter's kind; null when no template exists.
    std::shared_ptr<ViewControllerReference<>> CreateWindow(std::shared_ptr<IWindowStarter> starter,
                                                            std::shared_ptr<ViewController::ViewTransientData> transientData = nullptr);
    std::shared_ptr<ViewControllerReference<>> CreateWindow(ViewController* parent, std::shared_ptr<IWindowStarter> starter,
                                                            std::shared_ptr<ViewController::ViewTransientData> transientData = nullptr);
    template <typename T>
    std::shared_ptr<ViewControllerReference<T>> CreateWindow(ViewController* parent, std::shared_ptr<IWindowStarter> starter,
                                                             std::shared_ptr<ViewController::ViewTransientData> transientData = nullptr) {
        auto r = CreateWindow(parent, std::move(starter), std::move(transientData));
        return r ? std::make_shared<ViewControllerReference<T>>(dynamic_cast<T*>(r->View())) : nullptr;
    }
    // As CreateWindow with a template the caller supplies (a content bundle's).
    std::shared_ptr<ViewControllerReference<>> CreateWindowExternal(TemplatePtr tpl, std::shared_ptr<IWindowStarter> starter,
                                                                    std::shared_ptr<ViewController::ViewTransientData> transientData = nullptr);
    // A hidden instance made ahead of time, or null when the kind's template for that orientation is cached.
    ViewController* PreloadWindow(std::shared_ptr<IWindowStarter> starter);
    ViewController* PreloadWindow(std::shared_ptr<IWindowStarter> starter, DeviceScreenOrientation orientation);

    ViewController* GetWindow(const std::string& kindKey, int id) const;
    // Kind key, "!", decimal id.
    ViewController* GetWindow(const std::string& uniqueID) const;
    std::shared_ptr<ViewControllerReference<>> GetWindowReference(const std::string& kindKey, int id) const;
    std::vector<ViewController*> GetAllWindows(const std::string& kindKey, bool onlyActive) const;
    bool HaveWindows(const std::string& kindKey) const;
    std::vector<ViewController*> GetAllWindows() const;
    void RemoveWindow(ViewController* window);
    void ClearDestroyedWindows();

    // ---- orientation
    void LockOrientation();
    void UnlockOrientation();
    DeviceScreenOrientation CurrentOrientation() const { return currentOrientation; }
    bool OrientationCanBeLocked() const { return orientationCanBeLocked; }

    int CaptureInitialWindowsCount();
    bool IsNonInitialWindowsExist() const;
    std::vector<ViewController*> VisibleViews() const;
    const std::map<std::string, std::unique_ptr<WindowTemplate>>& LoadedTemplates() const { return loadedTemplates; }
    engine::ui::UIRoot* UIRoot() const;
    engine::GameObject* UIRootObject() const { return uiRoot.Get(); }
    int UIWidth() const { return uiWidth; }
    int UIHeight() const { return uiHeight; }

    // Returns the statics to their start values (test isolation within one process).
    static void ResetForTests();

private:
    using ReferencePtr = std::shared_ptr<ViewControllerReference<>>;
    ReferencePtr CreateWindowFrom(TemplatePtr external, ViewController* parent, std::shared_ptr<IWindowStarter> starter,
                                  std::shared_ptr<ViewController::ViewTransientData> transientData);
    ViewController* Instantiate(const WindowTemplate& entry, DeviceScreenOrientation o) const;
    void CreateGUIRoot();
    void SetupRoot();
    void Check43();
    void OnLateUpdate();
    void LayoutChange();
    engine::Routine RaiseChangedAtEndOfFrame();
    void RefreshVisible();
    void SortVisible();
    void OnBackButtonPressed();
    void OnLevelEnding();
    void OnLevelLoaded();
    void Window_OnDepthChanged(ViewController* window);
    void Window_OnClosed(ViewController* window);
    void Window_OnDestroyed(ViewController* window);
    void Closed(ViewController* window, bool raise);
    Basalt::Settings* GetSettings() const;

    Basalt::Settings* settings_ = nullptr;
    int uiWidth = 0;
    int uiHeight = 0;
    std::map<std::string, std::unique_ptr<WindowTemplate>> loadedTemplates;
    std::vector<engine::Ref<ViewController>> visibleViews;
    engine::Ref<engine::GameObject> uiRoot;
    engine::Ref<engine::GameObject> topMost;
    DeviceScreenOrientation currentOrientation = DeviceScreenOrientation::Unknown;
    bool orientationCanBeLocked = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    DeviceScreenOrientation current = DeviceScreenOrientation::Unknown;
    bool followsOrientation_ = false;
};
