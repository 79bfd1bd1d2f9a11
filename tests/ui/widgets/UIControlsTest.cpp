/*
 * Exercises toggles, progress bars, sliders and text inputs through simulated clicks and drags or
 * direct calls, and checks values, visuals and event counts. Controls pick up their starting state
 * in the first frame, so tests that depend on it run Frames(1) after setting fields and before
 * acting. Listeners count or log changes, which shows both that a change is reported and that a
 * silent or empty one is not. Numeric cases are chosen so that rounding, clamping and limits each
 * decide at least one result.
 */
#include <gtest/gtest.h>

#include "platform/ui/input/UICamera.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIInput.h"
#include "platform/ui/widgets/UIProgressBar.h"
#include "platform/ui/widgets/UISlider.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/widgets/UIToggle.h"
#include "ui/UITestSupport.h"

using namespace uitest;

namespace {

class Controls : public qmtest::AppTest {
protected:
    // UICamera's state is static, so a press left over from another test would otherwise carry
    // into this one.
    Controls() { UICamera::ResetState(); }
};

TEST_F(Controls, RadioTogglesKeepOneOfTheirGroupOn) {
    std::vector<UIToggle*> radios;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        auto* t = Add<UIToggle>("Radio" + std::to_string(i));
        t->group = 4;
        // Read when the toggle starts, so it has to be set before the first frame.
        t->startsActive = i == 0;
        t->activeSprite.Set(Widget("Check", t->gameObject(), 10, 10));
        t->onChange.Add([&changes, t] {
            // UIToggle::current names the sender only for the length of the callback, so it is
            // checked inside it.
            EXPECT_EQ(UIToggle::current, t);
            changes.push_back(t->name() + (t->value() ? "+" : "-"));
        });
        radios.push_back(t);
    }
    auto* loner = Add<UIToggle>("Loner");
    loner->group = 5;
    Frames(1);
    EXPECT_TRUE(changes.empty());  // the starting state is not a change
    EXPECT_EQ(UIToggle::GetActiveToggle(4), radios[0]);
    EXPECT_FLOAT_EQ(radios[0]->activeSprite.Get(radios[0])->alpha(), 1.f);
    EXPECT_FLOAT_EQ(radios[1]->activeSprite.Get(radios[1])->alpha(), 0.f);

    UICamera::Click(radios[2]->gameObject());
    // The old radio reports going off before the new one reports going on, so a listener never
    // sees two of the group announced as on.
    EXPECT_EQ(changes, (std::vector<std::string>{"Radio0-", "Radio2+"}));
    EXPECT_EQ(UIToggle::GetActiveToggle(4), radios[2]);
    EXPECT_FALSE(loner->value());  // other groups are left alone

    changes.clear();
    UICamera::Click(radios[2]->gameObject());  // the checked radio cannot be clicked off
    EXPECT_TRUE(changes.empty());
    // With this set the last checked radio may be clicked off, and the group then has no active
    // toggle.
    radios[2]->optionCanBeNone = true;
    UICamera::Click(radios[2]->gameObject());
    EXPECT_EQ(changes, (std::vector<std::string>{"Radio2-"}));
    EXPECT_EQ(UIToggle::GetActiveToggle(4), nullptr);

    // A plain check box flips both ways; a silent Set changes state without notice.
    auto* box = Add<UIToggle>("Box");
    Frames(1);
    UICamera::Click(box->gameObject());
    EXPECT_TRUE(box->value());
    UICamera::Click(box->gameObject());
    EXPECT_FALSE(box->value());
    changes.clear();
    radios[1]->Set(true, false);
    EXPECT_TRUE(radios[1]->value());
    EXPECT_TRUE(changes.empty());
}

TEST_F(Controls, StepsSnapValuesHalvesToEven) {
    auto* bar = Add<UIProgressBar>("Bar");
    bar->numberOfSteps = 5;  // 0, 0.25, 0.5, 0.75, 1
    struct Case {
        // Five steps lie 0.25 apart. 0.375 is 1.5 steps and rounds to 2, while 0.625 is 2.5 steps
        // and also rounds to 2, so both give 0.5. Both inputs are exact in binary, which makes
        // them true ties. Values outside 0 to 1 are clamped.
        float in, out;
    } cases[] = {{0.3f, 0.25f}, {0.375f, 0.5f}, {0.625f, 0.5f}, {0.9f, 1.f}, {-0.5f, 0.f}, {7.f, 1.f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(bar->Snap(c.in), c.out) << c.in;

    int changes = 0;
    bar->onChange.Add([&] { ++changes; });
    // Counts as a change although it lands on 0, so don't assume that a new bar starts at 0.
    // Together with 0.7 it makes the two changes expected below.
    bar->SetValue(0.1f);
    EXPECT_FLOAT_EQ(bar->value(), 0.f);
    bar->SetValue(0.05f);  // snaps to the same step: no change
    bar->SetValue(0.7f);
    EXPECT_FLOAT_EQ(bar->value(), 0.75f);
    EXPECT_EQ(changes, 2);
    // The silent form still snaps: 0.2 is 0.8 of a step and becomes 0.25, but no listener hears of
    // it.
    bar->Set(0.2f, false);
    EXPECT_EQ(changes, 2);
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
}

TEST_F(Controls, TheForegroundShowsTheValue) {
    auto* bar = Add<UIProgressBar>("Bar");
    auto* fill = Add<UISprite>("Fill", bar->gameObject());
    fill->SetType(UIBasicSprite::Type::Filled);
    fill->fillDirection = UIBasicSprite::FillDirection::Horizontal;
    bar->foregroundWidget.Set(fill);
    bar->fillDirection = UIProgressBar::FillDirection::RightToLeft;
    bar->SetValue(0.375f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.375f);
    // A filled sprite draws the value itself, so the bar passes on the amount and flips the fill
    // for right to left.
    EXPECT_TRUE(fill->invert);

    auto* plain = Widget("Plain", bar->gameObject(), 200, 20);
    bar->foregroundWidget.Set(plain);
    bar->fillDirection = UIProgressBar::FillDirection::LeftToRight;
    // Swapping the widget or direction leaves the value as it was, so the visuals are refreshed by
    // hand.
    bar->ForceUpdate();
    EXPECT_EQ(plain->drawRegion(), (Vector4{0, 0, 0.375f, 1}));
    // A plain widget is cut instead: it is 200 wide from -100, and 200 * 0.375 = 75 of it shows,
    // ending at -25.
    EXPECT_EQ(plain->drawingDimensions(), (Vector4{-100, -10, -25, 10}));

    auto* thumb = Obj("Thumb", bar->gameObject());
    bar->backgroundWidget.Set(plain);
    bar->thumb.Set(thumb->transform());
    bar->SetValue(0.75f);
    // The thumb runs along the background's full width, not the part drawn: -100 + 200 * 0.75 =
    // 50.
    EXPECT_EQ(thumb->transform()->position(), (Vector3{50, 0, 0}));
}

TEST_F(Controls, DraggingASliderMovesItsValueByTheDraggedShare) {
    auto* slider = Obj("Slider")->AddComponent<UISlider>();
    auto* back = Widget("Back", slider->gameObject(), 200, 20);
    slider->backgroundWidget.Set(back);
    slider->SetValue(0);
    int finished = 0;
    slider->onDragFinished.Add([&] { ++finished; });
    Frames(1);

    UICamera::Press(slider->gameObject());
    UICamera::Drag(slider->gameObject(), {50, 0});
    // The background is the track: 50 of its 200 units is 0.25, and the next 30 add 0.15.
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    UICamera::Drag(slider->gameObject(), {30, 0});
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    UICamera::Drag(slider->gameObject(), {400, 0});
    // The overshoot is clamped to the end of the track.
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    UICamera::Release(slider->gameObject());
    EXPECT_EQ(finished, 1);

    // With steps the finger's place is kept between moves, so small drags add up to a step.
    slider->numberOfSteps = 3;
    // Three steps are 0, 0.5 and 1. If each move were added to the value shown instead, 20 / 200 =
    // 0.1 would snap back to 0 every time and the slider would never leave it.
    slider->SetValue(0);
    UICamera::Press(slider->gameObject());
    UICamera::Drag(slider->gameObject(), {41, 0});  // past the drag threshold: 0.205, shows 0
    EXPECT_FLOAT_EQ(slider->value(), 0.f);
    UICamera::Drag(slider->gameObject(), {20, 0});  // 0.305: shows 0.5
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    UICamera::Release(slider->gameObject());
}

TEST_F(Controls, InputFiltersTextAndCountsCharactersNotBytes) {
    auto* input = Obj("Input")->AddComponent<UIInput>();
    auto* label = Add<UILabel>("Label", input->gameObject());
    // Has to be set before the first frame, when the input takes the label's text as its default
    // text.
    label->SetText("Your name");
    label->SetMaxLineCount(1);  // a one-line field
    input->label.Set(label);
    input->characterLimit = 4;
    Frames(1);
    EXPECT_EQ(input->defaultText, "Your name");
    int changes = 0, submits = 0;
    input->onChange.Add([&] { ++changes; });
    input->onSubmit.Add([&] {
        EXPECT_EQ(UIInput::current, input);
        ++submits;
    });

    input->Insert("你好\x01\x1b[31m世界!");  // control characters never get in; the limit counts characters
    // Only the escape character itself is dropped; the "[31m" after it is ordinary text. Four
    // characters then fit, two of them three bytes long in UTF-8, so a byte count would have cut
    // in the middle of the second.
    EXPECT_EQ(input->value(), "你好[3");
    // One insert is one change, however many characters it brings; an insert that adds nothing is
    // none.
    EXPECT_EQ(changes, 1);
    input->Insert("x");
    EXPECT_EQ(changes, 1);
    input->Backspace();
    EXPECT_EQ(input->value(), "你好[");
    input->PressReturn();  // a single-line field submits instead of breaking the line
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(input->value(), "你好[");

    input->SetValue("");
    // An empty field shows its default text only while it isn't selected; selecting it clears the
    // label.
    EXPECT_EQ(label->text(), "Your name");
    input->SetSelected(true);
    EXPECT_TRUE(input->isSelected());
    EXPECT_EQ(label->text(), "");
    input->inputType = UIInput::InputType::Password;
    input->SetValue("abc");
    // The mask is for display: one star per character goes to the label.
    EXPECT_EQ(label->text(), "***");
}

TEST_F(Controls, FocusSelectsAllSoTheFirstEditReplacesTheText) {
    auto* input = Obj("Input")->AddComponent<UIInput>();
    input->selectAllTextOnFocus = true;
    input->SetValue("Tess");
    Frames(1);
    // Per case: the edit after focus, then the value; a second edit appends again.
    struct Case {
        const char* label;
        bool backspace;
        const char* typed;
        const char* after;
    };
    for (const Case& c : {Case{"typing replaces", false, "Ann", "Ann"}, Case{"backspace clears", true, "", ""}}) {
        // Each case starts from the same text, unfocused, because the selection comes from gaining
        // focus.
        input->SetValue("Tess");
        input->SetSelected(true);
        EXPECT_TRUE(input->allSelected()) << c.label;
        // The edit acts on the whole selection: backspace removes all of "Tess", not just its last
        // letter.
        c.backspace ? input->Backspace() : input->Insert(c.typed);
        EXPECT_EQ(input->value(), c.after) << c.label;
        EXPECT_FALSE(input->allSelected()) << c.label;
        input->Insert("x");
        EXPECT_EQ(input->value(), std::string(c.after) + "x") << c.label;
        // Drops the focus so that the next case's SetSelected(true) is a fresh one.
        input->SetSelected(false);
    }
    input->selectAllTextOnFocus = false;
    input->SetSelected(true);
    EXPECT_FALSE(input->allSelected());
}

TEST_F(Controls, ValidationKindsTakeOnlyTheirCharacters) {
    struct Case {
        UIInput::Validation kind;
        const char* typed;
        const char* kept;
    } cases[] = {
        {UIInput::Validation::Integer, "-12-3a4", "-1234"},
        {UIInput::Validation::Float, "1.5.2-e", "1.52"},
        {UIInput::Validation::Alphanumeric, "a_b 9!", "ab9"},
        {UIInput::Validation::Username, "Bob_Smith42", "bobsmith42"},
        {UIInput::Validation::Name, " mary  o'neil", "Mary O'neil"},
        {UIInput::Validation::Filename, "save/../01:x?.dat", "save..01x.dat"},
    };
    for (const Case& c : cases) {
        // A new input per case, so no text from the last one affects what is accepted.
        auto* input = Obj("Input")->AddComponent<UIInput>();
        input->validation = c.kind;
        input->Insert(c.typed);
        EXPECT_EQ(input->value(), c.kept) << c.typed;
    }
    auto* custom = Obj("Custom")->AddComponent<UIInput>();
    // Returning 0 drops the character, anything else is what gets inserted; "c" arrives at
    // position 2 and is refused.
    custom->onValidate = [](const std::string&, int pos, char32_t ch) -> char32_t { return pos < 2 ? ch : 0; };
    custom->Insert("abc");
    EXPECT_EQ(custom->value(), "ab");
}

}  // namespace
