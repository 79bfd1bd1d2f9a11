#pragma once
// The wrong-tap pause of a mini-game: a countdown of a few seconds that closes itself at its end.
#include <memory>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/ui/text/UILabel.h"

class Timer;

class FailureTapPauseView : public QMViewController {
public:
    static inline const std::string TimerName = "FailureTapPauseViewTimer";
    static inline const std::string TitleId = "ID_Text_FailureTapPause_Title";

    engine::ui::ObjectRef<engine::ui::UILabel> timerLabel;
    int pauseSec = 0;
    std::shared_ptr<Timer> timer;

    void Init() override;
    void Timer_OnTick(Timer* t);
    void Timer_OnTimerFinished(Timer* t);

    static void Describe(engine::Schema<FailureTapPauseView>& s);

protected:
    void OnDestroyed() override;
};

// Group "HO", name "FailureTapPauseWindow"; the length comes from the settings' FailureTapCounterPauseSec.
class FailureTapPauseStarter : public IWindowStarter {
public:
    explicit FailureTapPauseStarter(int pauseSec) : pauseSec_(pauseSec) {}
    std::string GetGroup() const override { return "HO"; }
    std::string GetName() const override { return "FailureTapPauseWindow"; }
    void SetupModels(ViewController* window) override;

private:
    int pauseSec_;
};
