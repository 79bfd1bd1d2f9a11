#pragma once
// The find panel of the silhouette mode: each slot is a sprite showing the silhouette of its object, taken
// from the silhouette collection of the object's group, else of the scene. A found slot's parent is wiped out
// over 0.2 s and springs back from 0.75 while the next silhouette is already shown; the grid is not laid out
// again for it.
#include <memory>
#include <string>
#include <vector>

#include "HOPanelViewController.h"

namespace engine {
class AtlasSpriteCollectionData;
}

class HOPicturePanelViewController : public HOPanelViewController {
public:
    engine::ui::ObjectRef<engine::ui::UIWidget> panel;  // the body, placed against the HUD's screen area
    static constexpr float eraseEffectTime = 0.2f;      // seconds of the wipe

    void Init() override;
    void OnShown() override;
    bool ShouldShowInfoMessage() override;
    void ToShow(HOObject* object) override;    // back to full alpha over 0.2 s
    void ToShadow(HOObject* object) override;  // to 0.3 alpha over 0.2 s

    void HandleOnStartChangeOnePicture(int) {}
    void HandleOnEndChangeOnePicture(int slot);
    void CompleteZeroScale(int slot);
    void HandleOnChangeOnePicture(int slot, HOObject* object);

    // The silhouette's sprite name: the name of the object's chosen variant when the collection holds a
    // sprite of exactly that name, else that name without its trailing digits ("Cup2" -> "Cup").
    static std::string CalculateName(HOObject* object, const engine::AtlasSpriteCollectionData* collection);
    // The silhouettes of the object: its group's preloader's, else the scene's; null when none.
    static std::shared_ptr<engine::AtlasSpriteCollectionData> Silhouettes(HOObject* object);
    // The body's local x for the screen area's right offset r (negative: inside the right edge).
    static float PlacedX(float r) { return r * 0.5f - 3; }
    // 1 unless the screen is wider in pixels than the reference width: then (r + the screen's aspect x
    // the reference height) / the reference width.
    static float PlacedScale(float r, float screenWidth, float screenHeight, float referenceWidth,
                             float referenceHeight);

    static void Describe(engine::Schema<HOPicturePanelViewController>& s);

private:
    void Place(ViewController*);
    static engine::ui::UIWidget* Entry(engine::ui::UIWidget* control);
    std::vector<int> notSprites_;       // slots whose widget is not a sprite, logged once each
    std::vector<std::string> missing_;  // silhouette names the collection lacks, logged once each
};
