/*
 * Fills the pad of a location condition: the picture, the find button and either a counter or
 * stars. SetupGUI lets ConditionGUI store the condition and record first and then works from those
 * members. It draws the progress through the virtual SetupCountLabel, where the stars variant
 * takes over. A click goes through ConditionGUI::FindClick, which closes the window and then calls
 * Find here.
 */
#include "quests/ui/CompleteHOConditionGUI.h"

#include "ho/HOStatisticsData.h"
#include "ho_ui/windows/StarsWidget.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "quests/ui/ItemGuideHooks.h"

void CompleteHOConditionGUI::SetupGUI(std::shared_ptr<BasicQuestCondition> c,
                                      std::shared_ptr<QuestModel::QuestData> record, QuestViewController* window) {
    ConditionGUI::SetupGUI(std::move(c), std::move(record), window);
    // The parameters c and record are moved from by now, so only the members condition and data
    // may be read. A condition of another type leaves the pad as the base set it up.
    completeHOCondition = std::dynamic_pointer_cast<CompleteHOCondition>(condition);
    if (!completeHOCondition) return;
    SetupCountLabel(count.Get(this));
    if (auto* picture = location.Get(this)) {
        const auto& path = completeHOCondition->LocationPath;
        // The sprite name is the last part of the path: "Locations.Attic" gives "Attic", and a
        // path without a dot is used whole.
        const auto dot = path.rfind('.');
        picture->SetSpriteName(dot == std::string::npos ? path : path.substr(dot + 1));
        picture->MakePixelPerfect();
    }
    if (auto* button = find.Get(this)) {
        auto& click = engine::ui::UIEventListener::Get(button)->onClick;
        // Removed before it is added again, so setting the pad up twice does not make one click
        // call FindClick twice.
        click.Remove(static_cast<ConditionGUI*>(this), &ConditionGUI::FindClick);
        const bool met = completeHOCondition->Completed || (data && data->IsCompleted());
        button->SetActive(!met);
        if (!met) click.Add(static_cast<ConditionGUI*>(this), &ConditionGUI::FindClick);
    }
}

void CompleteHOConditionGUI::SetupCountLabel(engine::ui::UILabel* label) {
    if (!label || !completeHOCondition) return;
    const int needed = completeHOCondition->Count;
    if (needed < 2) {
        label->gameObject()->SetActive(false);
        return;
    }
    // A completed condition shows the full count without asking for a record. Otherwise the
    // condition's counter goes before the record's Relative count, and 0 is shown when neither
    // exists: with 5 needed and a counter at 3 the text is "3/5".
    int done = needed;
    if (!completeHOCondition->Completed) {
        const auto counter = completeHOCondition->Counter();
        const auto stat = counter ? nullptr : completeHOCondition->Record();
        done = counter ? *counter : stat ? stat->Relative : 0;
    }
    label->SetText(std::to_string(done) + "/" + std::to_string(needed));
}

void CompleteHOConditionGUI::Find() {
    if (completeHOCondition && !ItemGuideHooks::showLocation(completeHOCondition->LocationPath))
        engine::Debug::LogError("CompleteHOConditionGUI: the map could not show " + completeHOCondition->LocationPath);
}

void LocationSkillLevelConditionGUI::SetupGUI(std::shared_ptr<BasicQuestCondition> c,
                                              std::shared_ptr<QuestModel::QuestData> record,
                                              QuestViewController* window) {
    // Set before the base call, which reaches the SetupCountLabel override below and needs this
    // field; that call also moves c away.
    locationSkillLevelCondition = std::dynamic_pointer_cast<LocationSkillLevelCondition>(c);
    CompleteHOConditionGUI::SetupGUI(std::move(c), std::move(record), window);
}

void LocationSkillLevelConditionGUI::SetupCountLabel(engine::ui::UILabel* label) {
    auto* widget = stars.Get(this);
    // The kinds share the GUI type "CompleteHO", so this pad also serves the other two: they keep the counter.
    if (!locationSkillLevelCondition) {
        if (widget) widget->gameObject()->SetActive(false);
        CompleteHOConditionGUI::SetupCountLabel(label);
        return;
    }
    if (label) label->gameObject()->SetActive(false);
    if (!widget) return;
    widget->gameObject()->SetActive(true);
    widget->SetMaxStars(locationSkillLevelCondition->SkillLevel);
    widget->ShowStarsForPoints(locationSkillLevelCondition->GetCurSkillPoints());
}

QM_COMPONENT(CompleteHOConditionGUI, "CompleteHOConditionGUI");
QM_COMPONENT(LocationSkillLevelConditionGUI, "LocationSkillLevelConditionGUI");

void CompleteHOConditionGUI::Describe(engine::Schema<CompleteHOConditionGUI>& s) {
    s.Base<ConditionGUI>()
        .Field("location", &CompleteHOConditionGUI::location)
        .Field("find", &CompleteHOConditionGUI::find)
        .Field("count", &CompleteHOConditionGUI::count);
}

void LocationSkillLevelConditionGUI::Describe(engine::Schema<LocationSkillLevelConditionGUI>& s) {
    s.Base<CompleteHOConditionGUI>().Field("stars", &LocationSkillLevelConditionGUI::stars);
}
