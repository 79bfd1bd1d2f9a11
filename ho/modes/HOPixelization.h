#pragma once
// The oracle picture of a find-panel entry: while the entry is pressed, a picture of the object listed
// there fades in above it, and fades out again on release. It follows its slot when the listed object
// changes.
#include <map>
#include <memory>
#include <string>

#include "gui/helpers/UITouchArea.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"

class HOGame;
class HOObject;
namespace engine::ui {
class UISprite;
class UIWidget;
}  // namespace engine::ui

class HOPixelization : public UITouchArea {
public:
    static inline const std::string TemplatePath = "GUI/HO/HOPixelization";
    static constexpr float FadeTime = 0.25f;  // seconds
    static constexpr int PictureSide = 90;    // virtual pixels

    engine::Ref<engine::ui::UISprite> Picture;
    float time = 2;  // for the template's look
    engine::Ref<engine::GameObject> parentObject;
    engine::Vector2 pixelSize;  // for the template's look
    engine::Ref<HOObject> currentHOObject;
    std::map<int, engine::Ref<engine::GameObject>> CancellationTweens;

    float Time() const { return time; }
    engine::Vector2 PixelSize() const { return pixelSize; }

    // Gives the entry of `control` (its parent) an oracle picture; none twice.
    static HOPixelization* AddPixelization(engine::GameObject* control);
    // The object listed at the slot this entry's name ends in.
    HOObject* GetTargetHOObject() const;
    void SetPicture(HOObject* object);
    void Show() override;
    void Hide() override;

    static void Describe(engine::Schema<HOPixelization>&) {}

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    static HOGame* Game();
    void CancelFades();
    void PictureWhenListed();
    void OnObjectChanged(HOObject* previous, HOObject* next);
    engine::ui::UIWidget* ParentWidget() const;
    engine::Connection changed_{};
    std::weak_ptr<HOGame> subscribedGame_;
};
