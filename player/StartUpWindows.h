#pragma once
// The windows of the town's start-up chain that the player controller opens: the avatar selector and the
// level congratulation. The daily bonus and the update notice are plain windows of their templates.
#include "gui/windows/QMViewController.h"
#include "platform/ui/UILabel.h"

// Two buttons, one per avatar kind: a click gives the profile that avatar and closes the window.
class AvatarSelectorViewController : public QMViewController {
public:
    engine::ui::ObjectRef<engine::GameObject> femaleButton, maleButton;

    void Init() override;
    // 1 female, 2 male; other numbers are refused.
    void ChooseAvatar(int avatar);

    bool Configure(const nlohmann::json& j, std::string& err) { return engine::ui::ReadFields(*this, j, err); }
    template <typename V>
    void Fields(V& v) {
        QMViewController::Fields(v);
        v("femaleButton", femaleButton)("maleButton", maleButton);
    }

private:
    bool hooked_ = false;
};

// Shows the level the player has reached.
class CongratulationViewController : public QMViewController {
public:
    engine::ui::ObjectRef<engine::ui::UILabel> levelLabel;
    int level = 0;

    void SetLevel(int value);

    bool Configure(const nlohmann::json& j, std::string& err) { return engine::ui::ReadFields(*this, j, err); }
    template <typename V>
    void Fields(V& v) {
        QMViewController::Fields(v);
        v("levelLabel", levelLabel);
    }
};
