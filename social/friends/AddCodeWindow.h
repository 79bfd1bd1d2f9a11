#pragma once
// The small window in which the player types a friend's invite code ("FriendsWindow"/"AddCodeWindow"). OK
// raises OnCodeAdded with the typed text and closes; closing otherwise raises nothing.
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Event.h"
#include "platform/ui/widgets/UIInput.h"

class AddCodeWindowStarter : public SimpleWindowStarter {
public:
    AddCodeWindowStarter() : SimpleWindowStarter("FriendsWindow", "AddCodeWindow") {}
};

class AddCodeViewController : public QMViewController {
public:
    engine::Event<const std::string&> OnCodeAdded;
    engine::ui::ObjectRef<engine::ui::UIInput> Input;
    engine::ui::ObjectRef<engine::GameObject> okButton;

    void Init() override;
    void OnOkClick();

    static void Describe(engine::Schema<AddCodeViewController>& s);

private:
    bool hooked_ = false;
};
