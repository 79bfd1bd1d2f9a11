/*
 * Carries the coins and experience won from the starter to the window's two labels; SetupModels
 * has to run before Init, which reads the numbers just once.
 */
#include "player/windows/RewardWindowController.h"

void RewardWindowStarter::SetupModels(ViewController* window) {
    // A null window or one of another class is left as it is.
    if (auto* w = dynamic_cast<RewardWindowController*>(window)) {
        w->coinsNum = coinsNum;
        w->xpNum = xpNum;
    }
}

void RewardWindowController::Init() {
    QMViewController::Init();
    if (auto* label = coins.Get(this)) label->SetText("x" + std::to_string(coinsNum));
    if (auto* label = xp.Get(this)) label->SetText("x" + std::to_string(xpNum));
}

QM_COMPONENT(RewardWindowController, "RewardWindowController");

void RewardWindowController::Describe(engine::Schema<RewardWindowController>& s) {
    s.Base<QMViewController>().Field("coins", &RewardWindowController::coins).Field("xp", &RewardWindowController::xp);
}
