#pragma once
// The options window: music and sound volumes, the notification switch and the system's notification
// settings, mail to support with the log and the save attached, promo codes, the game's social pages and
// the backend account panel. Every change writes through OptionsData at once.
#include <string>

#include "gui/common/OptionsData.h"
#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/ui/widgets/UIInput.h"
#include "platform/ui/widgets/UISlider.h"
#include "platform/ui/widgets/UIToggle.h"

class UITabs;

class OptionsWindowStarter : public IWindowStarter {
public:
    std::string GetGroup() const override { return "Options"; }
    std::string GetName() const override { return "OptionsWindow_CN"; }
    void SetupModels(ViewController*) override {}
};

class OptionsViewController : public QMViewController {
public:
    static inline const std::string MailSubject = "Quillmere player message";
    static inline const std::string SupportMailTextId = "ID_Text_SupportMail";
    static inline const std::string PromoFailTextId = "ID_Text_PromoCode_Fail";
    static inline const std::string NotificationChannel = "common";
    static constexpr std::size_t MaxPromoCodeLength = 32;

    engine::ui::ObjectRef<engine::ui::UISlider> MusicSlider;
    engine::ui::ObjectRef<engine::ui::UISlider> SoundSlider;
    engine::ui::ObjectRef<engine::GameObject> loginController;
    engine::ui::ObjectRef<engine::ui::UIInput> PromoInput;
    engine::ui::ObjectRef<engine::GameObject> PushSettingsButton;
    engine::ui::ObjectRef<engine::ui::UIToggle> PushNotificationToggle;
    engine::ui::ObjectRef<engine::GameObject> restorePurchaseButton;
    engine::ui::ObjectRef<engine::GameObject> promocodeWidget;
    engine::ui::ObjectRef<engine::ui::UIWidget> windowWidget;
    engine::ui::ObjectRef<UITabs> tabs;
    // The buttons whose clicks the window takes.
    engine::ui::ObjectRef<engine::GameObject> supportButton, promoButton, promoConfirmButton;
    engine::ui::ObjectRef<engine::GameObject> facebookButton, instagramButton, twitterButton;
    OptionsData* optionsData = nullptr;

    void Init() override;

    void ChangeMusic(float value);
    void ChangeSound(float value);
    void ChangeNotifications();
    void OnPushSettingsClick();
    void OnSupportClick() { SendMail("", ""); }
    void OpenPromoWindow();
    // Redeems the code typed into PromoInput.
    void OnEnterPromoClick();
    void OnFacebookClick();
    void OnInstagramClick();
    void OnTwitterClick();
    void RestorePurchaseClick() {}
    void OptionsViewController_OnActualSizeInit(ViewController*);

    // Opens the mail composer to support with the device facts, the log and the save zipped beside the log.
    static void SendMail(const std::string& msg, const std::string& addition);
    // The mail's body as SendMail writes it.
    static std::string MailBody(const std::string& msg, const std::string& addition);
    // A code is 1 to 32 of A-Z, a-z, 0-9, "-" and "_" (after trimming).
    static bool IsValidPromoCode(const std::string& code);

    static void Describe(engine::Schema<OptionsViewController>& s);

private:
    void HookControls();
    void OpenPage(const std::string& url, const std::string& target);
    void OnPromoAnswer(const std::string& code, std::shared_ptr<const void> data);
    void OnBridgeAnswer(const std::string& code, std::shared_ptr<const void> data);
    void PromoAccepted(const std::string& code, std::shared_ptr<const void> data);
    void PromoFailed();
    bool hooked_ = false;
};
