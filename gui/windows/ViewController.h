#pragma once
// Base of every window: its state machine, the seven window events, show and hide animations with their
// sounds, the dimmed background that catches taps behind the window, colliders switched off while it
// animates, the back-key answer, reuse of a kept window through a snapshot of its hierarchy, and the
// landscape height fit.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/windows/DeviceScreenOrientation.h"
class BatteryManager;
#include "core/scripts/SceneBehaviourEx.h"
#include "gui/windows/IWindowStarter.h"
#include "gui/windows/SharedEvent.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/UIFields.h"

namespace engine::ui {
class UIPanel;
class UIWidget;
}  // namespace engine::ui

class IBackButtonProcessor {
public:
    virtual ~IBackButtonProcessor() = default;
    virtual void OnBackButton() = 0;
};

class ViewController : public SceneBehaviourEx, public IBackButtonProcessor {
public:
    enum class WindowState { None = 0, Hidden = 1, Showing = 2, Visible = 3, Hiding = 4 };
    using WindowEvent = SharedEvent<ViewController*>;
    using Callback = std::function<void()>;

    // Snapshot of one object of the window's hierarchy.
    struct GOState {
        bool isRoot = false;
        engine::Ref<engine::GameObject> obj;
        engine::Ref<engine::Transform> parent;
        bool active = true;
        std::vector<GOState> childrens;

        static GOState Take(engine::GameObject* obj, bool isRoot);
        // Puts active flags and parents back and destroys children the snapshot does not know; the root's own
        // active flag is left alone.
        void Restore() const;

    private:
        void Reparent() const;
    };

    // The seven events of a window with all their subscribers.
    class EventsImage {
    public:
        explicit EventsImage(ViewController* src) { TakeImage(src); }
        virtual ~EventsImage() = default;
        virtual void TakeImage(ViewController* src);
        // Replaces the destination's subscribers by the image's.
        virtual void RestoreImage(ViewController* dst);

    private:
        std::shared_ptr<WindowEvent::EventType> show_, shown_, hide_, closed_, sizeInit_, depth_, destroyed_;
    };

    // What a window hands to the instance that replaces it.
    class ViewTransientData {
    public:
        explicit ViewTransientData(ViewController* src);
        ViewTransientData(ViewController* src, std::shared_ptr<EventsImage> image);
        virtual ~ViewTransientData() = default;
        virtual void TakeImage(ViewController* src) {}
        virtual void RestoreImage(ViewController* dst) {}
        // Writes the event image onto dst once; later calls do nothing.
        virtual void RestoreEvents(ViewController* dst);
        std::shared_ptr<EventsImage> Events;
    };

    static inline std::shared_ptr<const engine::Template> inputBlockerTemplate;
    static inline std::shared_ptr<const engine::Template> windowBackgroundTemplate;

    WindowEvent OnShowWindow;
    WindowEvent OnWindowWasShown;
    WindowEvent OnHideWindow;
    WindowEvent OnWindowClosed;
    WindowEvent OnActualSizeInit;
    WindowEvent OnDepthChanged;
    WindowEvent OnWindowDestroyed;

    std::shared_ptr<IWindowStarter> TypeInfo;
    int ID = 0;
    engine::Ref<ViewController> Parent;
    DeviceScreenOrientation Layout = DeviceScreenOrientation::Unknown;
    bool IsPreloaded = false;
    bool AnimatedShow = true;
    bool AnimatedClose = true;
    bool DestroyOnLevelEnd = true;
    bool InputBlockNeeded = true;
    bool ShowBackground = true;
    bool CloseByTapOnBackground = true;
    bool ProcessBackButton = true;
    std::string OpenSoundGroup = "Effects";
    std::string OpenSound = "window_open";
    std::string CloseSoundGroup = "Effects";
    std::string CloseSound = "window_close";
    bool DestroyOnClose = true;
    bool CloseAllChainOnClose = false;
    bool FitHeight = false;
    float HeightMargin = 0.05f;  // share of the GUI root's height kept free by the fit
    bool ignoreTimeScale = false;
    bool restoreHierarchyState = true;
    float ShowTime;  // seconds of every show and hide animation

    ViewController();
    ~ViewController() override;

    WindowState State() const { return state; }
    engine::ui::UIPanel* CachedPanel() const { return cachedPanel.Get(); }
    engine::ui::UIWidget* Background() const { return background.Get(); }
    bool Deinitialized() const { return deinitialized; }
    const std::shared_ptr<ViewTransientData>& TransientData() const { return transientData; }
    bool HasSnapshot() const { return static_cast<bool>(rootState); }
    // -1 without a panel; the setter raises OnDepthChanged only when the depth changes.
    int Depth() const;
    void SetDepth(int value);
    engine::Vector3 Position() const;
    void SetPosition(engine::Vector3 p);
    // The kind key + "!" + ID.
    std::string UniqueID() const;

    void OnBackButton() override;
    virtual void InitTransiented(std::shared_ptr<ViewTransientData> data);
    virtual void Init();
    virtual std::shared_ptr<ViewTransientData> GetTransientData();
    virtual void Show();
    virtual void ShowImmediate();
    virtual void StartShowAnimation();
    virtual void SetWindowInvisible();
    virtual void SetWindowVisible();
    virtual void ShowAnimation();
    virtual void HideAnimation();
    virtual void StartHideAnimation();
    virtual void AnimateScaleShow(engine::GameObject* root, Callback callback);
    virtual void AnimateScaleHide(engine::GameObject* root, Callback callback);
    virtual void OnShown();
    virtual void OnHidden();
    virtual void DeInit(bool fromDestroy);
    virtual void Close();
    virtual void CloseSingle();
    virtual void OnBackgroundClick();
    virtual void DisableColliders();
    virtual void EnableColliders();

    void CloseAllChain();
    void BringToTop();
    void BringToBack();
    void AnimateAlpha(float from, float to, Callback callback);
    void AnimateAlpha(engine::ui::UIWidget* widget, float from, float to, Callback callback);
    void ResetAndUpdateAnchors();
    // Raises OnWindowDestroyed, then destroys the object (at once, or at the end of the frame).
    void DestroyWindow(bool immediate);
    // Loads the two background templates once.
    static void PreloadResources();
    // The colliders the window switched off.
    std::size_t DisabledCollidersCount() const { return disabledColliders.size(); }

    static void Describe(engine::Schema<ViewController>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;
    // Fit of the window's children to the GUI root's height in landscape.
    void OnOrientationChanged();

    WindowState state = WindowState::None;
    engine::Ref<engine::ui::UIPanel> cachedPanel;
    engine::Ref<engine::ui::UIWidget> background;
    engine::Ref<engine::GameObject> backgroundObject;
    std::unique_ptr<GOState> rootState;
    bool deinitialized = true;
    std::shared_ptr<ViewTransientData> transientData;
    std::vector<std::pair<engine::Ref<engine::Transform>, engine::Vector3>> orgPositions;
    float srcAlpha = 1;
    std::vector<engine::Ref<engine::BoxCollider>> disabledColliders;

private:
    void SizeInit();
    void OnBackgroundTapped(engine::GameObject*);
    void OnLevelEnding();
    void PlaySound(const std::string& group, const std::string& name);
    // Stops the show or hide animation; one that is cut short gives back its boost and colliders.
    void StopAnimations();
    void HoldAnimationResources();
    void ReleaseAnimationResources();

    std::shared_ptr<::BatteryManager> heldBoost_;  // the boost of the running animation, if any
    int scaleTween_ = -1;
    int alphaTween_ = -1;
    int showStepTween_ = -1;
    bool destroyedRaised_ = false;
};
