#pragma once
// The update notice ("UpdateAvailable"/"UpdateAvailableWindow"): its update button opens the store page.
#include "gui/windows/QMViewController.h"

class UpdateAvailableView : public QMViewController {
public:
    engine::ui::ObjectRef<engine::GameObject> updateButton;  // a click opens the store page

    void Init() override;
    void OnUpdateNowClick();

    static void Describe(engine::Schema<UpdateAvailableView>& s);

private:
    bool hooked_ = false;
};
