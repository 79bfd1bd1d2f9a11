/*
 * Chooses the window starter for a display mode and connects the opened window to its play. For
 * builds the starter, which keeps the play weakly; its SetupModels names the expected panel class,
 * and Bind checks the window against that class before handing play and panel to the layer. A
 * static initializer installs For as HOGameActivator::panelStarters, so starters can be requested
 * through that hook without naming these classes.
 */
#include "HOPanelWindowStarters.h"

#include "HOFoundCounterPanelViewController.h"
#include "HOPicturePanelViewController.h"
#include "HOTextCrazyLetterPanelViewController.h"
#include "HOTextPanelViewController.h"
#include "core/text/StringHelper.h"
#include "ho/HOGame.h"
#include "ho/HOGameActivator.h"
#include "platform/base/Log.h"

template <typename Panel>
void HOPanelWindowStarter::Bind(ViewController* window) const {
    // The cast also accepts classes derived from Panel. It yields null for a null window as well,
    // so a missing window and one of the wrong kind both end in Mismatch.
    auto* panel = dynamic_cast<Panel*>(window);
    if (!panel) {
        Mismatch(window, StringHelper::TypeName(typeid(Panel)).c_str());
        return;
    }
    // This only binds. The play starts later, when the panel's OnShown calls the layer's Init
    // without arguments.
    panel->PanelLayer()->Init(game_, panel);
}

void HOPanelWindowStarter::Mismatch(ViewController* window, const char* kind) const {
    engine::Debug::LogError("Find panel GUI/" + GetGroup() + "/" + GetName() + ": the window " +
                            (window ? window->gameObject()->name() : std::string("(none)")) + " is not a " + kind +
                            "; its panel is not bound to the play");
}

void HOPicturePanelWindowStarter::SetupModels(ViewController* w) { Bind<HOPicturePanelViewController>(w); }
void HODiffTextPanelWindowStarter::SetupModels(ViewController* w) { Bind<HODiffTextPanelViewController>(w); }
void HOMorphTextPanelWindowStarter::SetupModels(ViewController* w) { Bind<HOMorphTextPanelViewController>(w); }
void HOTextCrazyLetterPanelWindowStarter::SetupModels(ViewController* w) {
    Bind<HOTextCrazyLetterPanelViewController>(w);
}
// The red-reward tab is no find panel: nothing to bind.
void HORedRewardPanelWindowStarter::SetupModels(ViewController*) {}

void HOTextPanelWindowStarter::SetupModels(ViewController* w) { Bind<HOTextPanelViewController>(w); }
// These starters derive from the plain text starter, so each needs its own SetupModels; the
// inherited one would check the window only against HOTextPanelViewController.
void HOTextMixPanelWindowStarter::SetupModels(ViewController* w) { Bind<HOTextMixPanelViewController>(w); }
void HOTextUpDownPanelWindowStarter::SetupModels(ViewController* w) { Bind<HOTextUpDownPanelViewController>(w); }
void HOTextRightLeftPanelWindowStarter::SetupModels(ViewController* w) { Bind<HOTextRightLeftPanelViewController>(w); }
void HOTextOneWordPanelWindowStarter::SetupModels(ViewController* w) { Bind<HOTextOneWordPanelViewController>(w); }

std::shared_ptr<IWindowStarter> HOPanelWindowStarter::For(std::weak_ptr<HOGame> game,
                                                          SceneAndGUIModifier::GUIModifier mode) {
    using M = SceneAndGUIModifier::GUIModifier;
    // There is no default case, which lets compilers warn when a mode is added without a starter.
    // A value matching no case leaves the switch and gives null.
    switch (mode) {
        case M::PictureMode:
            return std::make_shared<HOPicturePanelWindowStarter>(game);
        case M::TextMode:
            return std::make_shared<HOTextPanelWindowStarter>(game);
        case M::TextMixMode:
            return std::make_shared<HOTextMixPanelWindowStarter>(game);
        case M::TextDiffMode:
            return std::make_shared<HODiffTextPanelWindowStarter>(game);
        case M::TextCrazyLetterMode:
            return std::make_shared<HOTextCrazyLetterPanelWindowStarter>(game);
        case M::TextUpDown:
            return std::make_shared<HOTextUpDownPanelWindowStarter>(game);
        case M::TextRightLeft:
            return std::make_shared<HOTextRightLeftPanelWindowStarter>(game);
        case M::TextMorphMode:
            return std::make_shared<HOMorphTextPanelWindowStarter>(game);
        case M::TextOneWord:
            return std::make_shared<HOTextOneWordPanelWindowStarter>(game);
        case M::RedReward:
            return std::make_shared<HORedRewardPanelWindowStarter>(game);
    }
    return nullptr;
}

namespace {
// The constant exists only so that the lambda runs while the program's statics are initialized.
[[maybe_unused]] const bool hoPanelWindowStartersInstalled = [] {
    HOGameActivator::panelStarters = [](HOGame* game, SceneAndGUIModifier::GUIModifier mode) {
        std::weak_ptr<HOGame> weak;
        // The hook receives a plain pointer, so the shared handle comes from the play's activator.
        // With no play or no activator `weak` stays empty: a starter is still returned, but a
        // newly bound layer then has no play and its Init without arguments does nothing.
        if (auto* hoa = game ? game->hoGameActivator.Get() : nullptr) weak = hoa->HOGameShared();
        return HOPanelWindowStarter::For(weak, mode);
    };
    return true;
}();
}  // namespace
