#pragma once
// The common part of the complete and the fail windows of a play: a close button and labels filled from
// the window's data. Hiding the window is what sends the player back to the map (the launcher listens).
#include <string>

#include "gui/windows/QMViewController.h"
#include "platform/ui/text/UILabel.h"

class HOEndWindowViewController : public QMViewController {
public:
    engine::ui::ObjectRef<engine::ui::UILabel> locationLabel;
    engine::ui::ObjectRef<engine::ui::UILabel> objCountLabel;
    engine::ui::ObjectRef<engine::ui::UILabel> skillLabel;

    void Init() override;

    static void Describe(engine::Schema<HOEndWindowViewController>& s);

protected:
    // Nothing without the label.
    void SetText(const engine::ui::ObjectRef<engine::ui::UILabel>& label, const std::string& text);
    static std::string LocationText(const std::string& locationPath);
};
