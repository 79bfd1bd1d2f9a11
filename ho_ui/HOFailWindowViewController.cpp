/*
 * Fills the window of a lost play in one pass: Init takes the counts and names from Data, and the
 * percent, popup and stars from the launcher's current skill points. The picture and the skill
 * level keep the template's content when their source is missing. After that the window only
 * answers presses on its bar with the level popup. Data must be filled before Init runs.
 */
#include "HOFailWindowViewController.h"

#include <algorithm>
#include <cmath>

#include "content/localization/LocalizationManager.h"
#include "ho/launch/UniversalController.h"
#include "ho_ui/windows/HOPreviewWindowController.h"
#include "ho_ui/windows/LevelPopup.h"
#include "ho_ui/windows/StarsWidget.h"
#include "ho_ui/windows/TipQuestion.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UIProgressBar.h"
#include "platform/ui/widgets/UITexture.h"

QM_COMPONENT(HOFailWindowViewController, "HOFailWindowViewController");

// Share of the way from one threshold to the next, in whole percent. Between 100 and 300, 150
// points give 25. Halves go to the even number in the default rounding mode, so 125 points,
// exactly 12.5, give 12. Points outside the range are held at 0 or 100.
int HOFailWindowViewController::Percent(int points, int low, int high) {
    // Equal thresholds would also make the divisor below zero.
    if (high == low) return 100;  // the top star
    const double p = double(points - low) * 100.0 / double(high - low);
    return std::clamp(static_cast<int>(std::nearbyint(p)), 0, 100);
}

void HOFailWindowViewController::Init() {
    HOEndWindowViewController::Init();
    ignoreTimeScale = true;
    SetText(objCountLabel, std::to_string(Data.ObjCount));
    SetText(locationLabel, LocationText(Data.LocationFullName));
    SetText(skillLabel, std::to_string(Data.Skill) + "/" + std::to_string(Data.NextSkill));
    auto* launcher = UniversalController::Instance();
    const int p = launcher->GetCurrentSkillPoints();
    const int low = launcher->GetLowSkillPoints(p), high = launcher->GetHighSkillPoints(p);
    SetText(pointsCur, std::to_string(Percent(p, low, high)) + "%");
    SetText(levelPopupLabel,
            engine::str::FormatIndexed(LocalizationManager::GetLocalizedString("ID_Text_PreviewWindow_LevelPopup"),
                                       {std::to_string(p), std::to_string(high), std::to_string(high - p)}));
    // This bar shows Data.Skill against Data.NextSkill, not the percent above: 30 of 120 fills a
    // quarter. The casts avoid whole-number division, and a NextSkill of 0 gives a full bar.
    if (auto* bar = skillProgress.Get(this))
        bar->SetValue(Data.NextSkill != 0 ? float(Data.Skill) / float(Data.NextSkill) : 1.f);
    SetUpPicture();
    SetUpProgress();
    SetUpSkillLevel();
    engine::Ref<HOFailWindowViewController> self(this);
    if (auto* bar = skillProgress.Get(this))
        engine::ui::UIEventListener::Get(bar->gameObject())->onPress.Add([self](engine::GameObject*, bool pressed) {
            if (auto* w = self.Get()) pressed ? w->OnProgressBarStartClick() : w->OnProgressBarEndClick();
        });
}

void HOFailWindowViewController::SetUpPicture() {
    auto* picture = Picture.Get(this);
    // Without a location name nothing is loaded, and a failed load leaves picture_ null and the
    // template's texture in place.
    if (!picture || Data.LocationName.empty()) return;
    picture_ = HOPreviewWindowController::LoadPicture(Data.LocationName, "HO/HOFailWindow");
    if (picture_) picture->SetMainTexture(picture_);
}

void HOFailWindowViewController::SetUpProgress() {
    if (auto* stars = Stars.Get(this))
        HOPreviewWindowController::SetUpStars(*stars, UniversalController::Instance()->GetCurrentSkillPoints());
}

void HOFailWindowViewController::SetUpSkillLevel() {
    const auto level = UniversalController::Instance()->GetCurrentLocationLevel();
    // The warning is kept for windows that name a location; one filled with an empty record has no
    // level to show and stays quiet.
    if (!level) {
        if (!Data.LocationName.empty())
            engine::Debug::LogWarning("HO/HOFailWindow: no location level; the template's skill level stays");
        return;
    }
    // The two IDs are tested apart, so a level with a name but no description still shows its
    // name.
    if (!level->LevelNameID.empty()) SetText(skillLevel, LocalizationManager::GetLocalizedString(level->LevelNameID));
    if (auto* tip = Quastion.Get(this); tip && !level->LevelDescriptionID.empty()) tip->Init(level->LevelDescriptionID);
}

void HOFailWindowViewController::OnProgressBarStartClick() { levelpopup::Show(*this); }

void HOFailWindowViewController::OnProgressBarEndClick() {
    levelpopup::Fade(*this, HOPreviewWindowController::PopupFadeSeconds, true);
}

void HOFailWindowViewController::OnDestroyed() {
    HOEndWindowViewController::OnDestroyed();
    // Only the texture loaded here is taken off the widget, and this comes before the window drops
    // its own reference to it.
    if (auto* picture = Picture.Get(this); picture && picture_ && picture->mainTexture() == picture_)
        picture->SetMainTexture(nullptr);
    picture_.reset();
}

void HOFailWindowViewController::Describe(engine::Schema<HOFailWindowViewController>& s) {
    s.Base<HOEndWindowViewController>()
        .Field("Picture", &HOFailWindowViewController::Picture)
        .Field("skillLevel", &HOFailWindowViewController::skillLevel)
        .Field("pointsCur", &HOFailWindowViewController::pointsCur)
        .Field("skillProgress", &HOFailWindowViewController::skillProgress)
        .Field("Quastion", &HOFailWindowViewController::Quastion)
        .Field("Stars", &HOFailWindowViewController::Stars)
        .Field("levelPopupPanel", &HOFailWindowViewController::levelPopupPanel)
        .Field("levelPopupLabel", &HOFailWindowViewController::levelPopupLabel);
}
