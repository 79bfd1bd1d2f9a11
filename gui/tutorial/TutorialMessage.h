#pragma once
// A tutorial message: a small window of the group "Tutorial/Messages" showing one localised text. Any feature
// opens one through TutorialMessageStarter(window name, text id) and wires its own handlers to the window it
// gets; a template's close button closes it. "BaseTargetTutorialMessageWithButton" is the message with one
// button that the find panels use. The tutorials grow the stage's own message entry on this.
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/ui/text/UILabel.h"

class TutorialMessageWindow : public QMViewController {
public:
    engine::ui::ObjectRef<engine::ui::UILabel> Message;

    const std::string& StringID() const { return stringID; }
    void SetStringID(std::string id) { stringID = std::move(id); }

    void Init() override;
    void ShowAnimation() override;
    void HideAnimation() override;
    // Opens the quit window; the message stays.
    void OnBackButton() override;
    // A label whose bottom edge (its local y - height - 28, interface pixels, y up) would fall below -375 is
    // raised until it is exactly there; one above that line stays where the template put it.
    static float MoveFromBottom(float y, float height);

    static void Describe(engine::Schema<TutorialMessageWindow>& s);

private:
    // The window's panel fades over ShowTime, then `done` tells the window base.
    void Fade(float from, float to, void (*done)(ViewController*));
    void OnSizeInit(ViewController*);
    std::string stringID;
    bool halved_ = false;
};

class TutorialMessageStarter : public IWindowStarter {
public:
    TutorialMessageStarter(std::string windowName, std::string stringID)
        : windowName_(std::move(windowName)), stringID_(std::move(stringID)) {}
    std::string GetGroup() const override { return "Tutorial/Messages"; }
    std::string GetName() const override { return windowName_; }
    // A window of another class is logged and shows no text.
    void SetupModels(ViewController* window) override;

private:
    std::string windowName_, stringID_;
};

// The one tutorial message a stage shows at a time.
class TutorialMessage {
public:
    // Opens the template `windowName` of "Tutorial/Messages" with the text `messageID`. While a window of that
    // name is open and not closing, it is kept as it is; one that is closing is left to close and a new one
    // opens. Null, logged, when the template is missing.
    static TutorialMessageWindow* ShowWindow(const std::string& windowName, const std::string& messageID);
    // Closes the message shown last; nothing when none is open.
    static void HideWindow();
    static TutorialMessageWindow* Current() { return current_.Get(); }

private:
    static inline engine::Ref<TutorialMessageWindow> current_;
    static inline std::string currentName_;
};
