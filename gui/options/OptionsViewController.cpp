/*
 * Runs the options window: sound and notification switches, community pages, the support mail and
 * promo codes. Init fills the controls from OptionsData and then hooks their events to the
 * handlers, which write changes straight back. Services of other features are reached through
 * OptionsHooks, and most of those are tested before use because they may not be installed. A promo
 * code passes through up to two services, the storage lookup and then the bridge, whose answers
 * may come after the window has gone.
 */
#include "gui/options/OptionsViewController.h"

#include <filesystem>

#include "content/localization/LocalizationManager.h"
#include "core/save/PlayersManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/LogThread.h"
#include "core/startup/Settings.h"
#include "core/text/Extensions.h"
#include "gui/common/MessageBox.h"
#include "gui/helpers/UITabs.h"
#include "gui/options/OptionsHooks.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/scenes/Application.h"
#include "platform/net/ZipWriter.h"
#include "platform/services/Analytics.h"
#include "platform/services/GameServer.h"
#include "platform/services/SystemServices.h"
#include "platform/ui/input/UIEventListener.h"

namespace {
// The container is tested first, so the settings are not asked for before it exists.
Basalt::Settings* GameSettings() { return InstancesManager::Container() ? InstancesManager::Settings() : nullptr; }

// Takes the field as a member pointer, so one function serves all text settings. Missing settings
// give the same empty string as an unconfigured field, and callers need only one check.
std::string Setting(std::string Basalt::Settings::*field) {
    auto* s = GameSettings();
    return s ? s->*field : std::string();
}
}  // namespace

void OptionsViewController::Init() {
    QMViewController::Init();
    optionsData = OptionsData::Instance();
    // Settings for notification channels exist from Android API level 26, so the button is hidden
    // below that.
    if (auto* push = PushSettingsButton.Get(this)) push->SetActive(engine::services::SystemServices::APILevel() > 25);
    // Music that is switched off shows as 0 on the slider, while the stored volume is left alone.
    if (auto* music = MusicSlider.Get(this))
        music->Set(OptionsData::MusicEnabled() ? OptionsData::MusicVolume() : 0.f, false);
    if (auto* sound = SoundSlider.Get(this))
        sound->Set(OptionsData::SoundEnabled() ? OptionsData::SoundVolume() : 0.f, false);
    if (auto* toggle = PushNotificationToggle.Get(this)) toggle->Set(OptionsData::NotificationEnabled(), false);
    if (auto* panel = loginController.Get(this); panel && OptionsHooks::initLoginPanel)
        OptionsHooks::initLoginPanel(panel, this);
    // Hooking comes after the values are set, so on the first Init filling the controls cannot
    // reach these handlers.
    HookControls();
}

void OptionsViewController::HookControls() {
    // Init may run again; without this flag each control would get a second handler and one click
    // would act twice.
    if (hooked_) return;
    hooked_ = true;
    engine::Ref<OptionsViewController> self(this);
    // Wraps a member function in a callable that holds a reference to the window, so an event that
    // arrives after the window is gone is dropped.
    auto call = [self](void (OptionsViewController::*handler)()) {
        return [self, handler] {
            if (auto* w = self.Get()) (w->*handler)();
        };
    };
    auto click = [&](engine::GameObject* button, void (OptionsViewController::*handler)()) {
        // A layout may leave a button out; it is then simply not hooked.
        if (!button) return;
        // The stored handler owns its copy of the callable, because the local lambdas end with
        // this function.
        engine::ui::UIEventListener::Get(button)->onClick.Add([f = call(handler)](engine::GameObject*) { f(); });
    };
    if (auto* music = MusicSlider.Get(this))
        music->onChange.Add([self] {
            // The slider is looked up again when the event arrives, since it may have gone while
            // the window remains.
            if (auto* w = self.Get(); w && w->MusicSlider.Get(w)) w->ChangeMusic(w->MusicSlider.Get(w)->value());
        });
    if (auto* sound = SoundSlider.Get(this))
        sound->onChange.Add([self] {
            if (auto* w = self.Get(); w && w->SoundSlider.Get(w)) w->ChangeSound(w->SoundSlider.Get(w)->value());
        });
    if (auto* toggle = PushNotificationToggle.Get(this))
        toggle->onChange.Add(call(&OptionsViewController::ChangeNotifications));
    if (auto* input = PromoInput.Get(this)) input->onSubmit.Add(call(&OptionsViewController::OnEnterPromoClick));
    click(PushSettingsButton.Get(this), &OptionsViewController::OnPushSettingsClick);
    click(supportButton.Get(this), &OptionsViewController::OnSupportClick);
    click(promoButton.Get(this), &OptionsViewController::OpenPromoWindow);
    click(promoConfirmButton.Get(this), &OptionsViewController::OnEnterPromoClick);
    click(facebookButton.Get(this), &OptionsViewController::OnFacebookClick);
    click(instagramButton.Get(this), &OptionsViewController::OnInstagramClick);
    click(twitterButton.Get(this), &OptionsViewController::OnTwitterClick);
    click(restorePurchaseButton.Get(this), &OptionsViewController::RestorePurchaseClick);
}

// ---- switches

void OptionsViewController::ChangeMusic(float value) { OptionsData::SetMusicVolume(value); }

void OptionsViewController::ChangeSound(float value) { OptionsData::SetSoundVolume(value); }

void OptionsViewController::ChangeNotifications() {
    if (auto* toggle = PushNotificationToggle.Get(this)) OptionsData::SetNotificationEnabled(toggle->value());
}

void OptionsViewController::OnPushSettingsClick() {
    engine::services::SystemServices::OpenNotificationChannelSettings(NotificationChannel);
}

void OptionsViewController::OptionsViewController_OnActualSizeInit(ViewController*) {
    // SelectTab ignores a tab that is already active, so a repeated call does not raise its depth
    // again.
    if (auto* t = tabs.Get(this)) t->SelectTab(0);
}

// ---- pages

void OptionsViewController::OpenPage(const std::string& url, const std::string& target) {
    if (url.empty())
        engine::Debug::LogWarning("No address is configured for the " + target + " page");
    else
        engine::services::SystemServices::OpenURL(url);
    // The event is sent even when no address is configured, so it counts clicks and not opened
    // pages.
    engine::services::Analytics::NewDesignEvent("Community", {}, {{"Target", target}});
}

void OptionsViewController::OnFacebookClick() { OpenPage(Setting(&Basalt::Settings::facebookPageURL), "Facebook"); }
void OptionsViewController::OnInstagramClick() { OpenPage(Setting(&Basalt::Settings::instagramPageURL), "Instagram"); }
void OptionsViewController::OnTwitterClick() { OpenPage(Setting(&Basalt::Settings::twitterPageURL), "Twitter"); }

// ---- support mail

std::string OptionsViewController::MailBody(const std::string& msg, const std::string& addition) {
    const auto* app = engine::Application::Current();
    // Without a running application the device fields come from a default DeviceInfo, and the mail
    // can still be built.
    const engine::DeviceInfo device = app ? const_cast<engine::Application*>(app)->device() : engine::DeviceInfo{};
    // An installed hook decides the language even when it answers with an empty string; the system
    // language is used only without a hook.
    std::string language = OptionsHooks::nativeLanguage ? OptionsHooks::nativeLanguage() : device.systemLanguage;
    std::string body = msg + std::string(7, '\n');
    body += "PlayFabID:" + OptionsHooks::backendPlayerId();
    // The device id is the account's credential: support gets only enough of its digest to match the account.
    body += "\nDeviceID: " + engine::services::GameServer::Digest(device.deviceUniqueIdentifier).substr(0, 12);
    body += "\nDevice model:" + device.deviceModel;
    body += "\nDevice name:" + device.deviceName;
    body += "\nApp version:" + Basalt::Settings::ApplicationVersion();
    body += "\nLanguage:" + language;
    body += "\nAPI Level:" + std::to_string(engine::services::SystemServices::APILevel());
    body += "\nPush token:" + OptionsHooks::pushUserId();
    body += "\n" + addition;
    body += "\n" + LocalizationManager::GetLocalizedString(SupportMailTextId);
    return body;
}

void OptionsViewController::SendMail(const std::string& msg, const std::string& addition) {
    engine::services::SystemServices::Mail mail;
    const std::string support = Setting(&Basalt::Settings::supportMail);
    if (support.empty()) engine::Debug::LogWarning("No support mail address is configured");
    mail.recipients = {support};
    mail.title = MailSubject;
    mail.message = MailBody(msg, addition);

    // Saving and flushing come before the archive is written, so it holds the current progress and
    // the latest log lines.
    InstancesManager::Save(false);
    if (auto log = LogThread::Instance()) log->Flush();
    const std::string logPath = LogThread::LogPath();
    const std::string zipPath = logPath + ".zip";
    std::error_code ec;
    std::filesystem::remove(zipPath, ec);  // a failing delete is ignored: the new archive replaces it
    std::vector<engine::net::ZipEntry> entries;
    // Pairs the name inside the archive with the path on disk. Without a players manager the path
    // is empty, which takes the same branch as a missing file: a warning, and the mail goes on
    // with what is left.
    for (const auto& [name, path] :
         {std::pair<std::string, std::string>{"output.log", logPath},
          {"game.sav", InstancesManager::PlayersManager() ? InstancesManager::PlayersManager()->SavePath() : ""}}) {
        // The error-code form of exists reports a failing check as false instead of throwing.
        if (!path.empty() && std::filesystem::exists(path, ec))
            entries.push_back({name, path});
        else
            engine::Debug::LogWarning("The support mail goes without " + name + ": the file is missing");
    }
    std::string error;
    // The attachment path is set only after a successful write; on failure the mail is still sent,
    // with its text alone.
    if (engine::net::ZipWriter::Write(zipPath, entries, error))
        mail.attachmentPath = zipPath;
    else
        engine::Debug::LogError("The support mail goes without its attachment: " + error);
    engine::services::SystemServices::SendMail(std::move(mail));
}

// ---- promo codes

void OptionsViewController::OpenPromoWindow() {
    auto* wm = InstancesManager::WindowsManager();
    auto ref =
        wm ? wm->CreateWindow(this, std::make_shared<SimpleWindowStarter>("Options", "PromocodeWindow")) : nullptr;
    // Both a missing windows manager and a window without a view end in the warning.
    if (ref && ref->View())
        ref->View()->Show();
    else
        engine::Debug::LogWarning("The promo-code window is not available in this build");
}

bool OptionsViewController::IsValidPromoCode(const std::string& code) {
    if (code.empty() || code.size() > MaxPromoCodeLength) return false;
    // Compares plain ASCII ranges, so the result does not depend on the locale and each byte of an
    // accented letter is refused. "GIFT-2024" has only allowed characters; "GIFT 2024" fails on
    // the space. The length limit counts bytes.
    for (char c : code)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

void OptionsViewController::PromoFailed() {
    // Codes refused for their form come here before the busy indicator was shown, so hiding can
    // happen without a matching show.
    if (OptionsHooks::hideActivityView) OptionsHooks::hideActivityView();
    if (!MessageBox::ShowMessageBox(this, PromoFailTextId))
        engine::Debug::LogError("The promo-code failure box could not be opened");
}

void OptionsViewController::PromoAccepted(const std::string& code, std::shared_ptr<const void> data) {
    if (OptionsHooks::hideActivityView) OptionsHooks::hideActivityView();
    // The grant comes before Close, so nothing here uses the window once it has begun to close.
    if (OptionsHooks::grantPromoCode) OptionsHooks::grantPromoCode(code, std::move(data));
    Close();
}

void OptionsViewController::OnEnterPromoClick() {
    auto* input = PromoInput.Get(this);
    if (!input) return;
    // The trimmed text is what gets checked and sent, so spaces around a pasted code do no harm; a
    // field of spaces alone is ignored without a message.
    const std::string code = engine::str::Trim(input->value());
    if (code.empty()) return;
    // The installed check shows its own no-internet window. The fallback only answers, so the box
    // below is opened for that case alone.
    const bool online = OptionsHooks::checkInternet ? OptionsHooks::checkInternet(this) : Extensions::CheckInternet();
    if (!online) {
        if (!OptionsHooks::checkInternet && !MessageBox::ShowMessageBox(this, "ID_Text_NoInternet"))
            engine::Debug::LogError("The no-internet window could not be opened");
        return;
    }
    // Only a plain code reaches the storage and the bridge: it names a blob and goes into a request.
    if (!IsValidPromoCode(code)) {
        engine::Debug::LogWarning("A promo code of unexpected form was refused before any request");
        PromoFailed();
        return;
    }
    // From here every way out must hide the indicator again: PromoAccepted and PromoFailed do it,
    // and the callbacks do it themselves when the window is gone.
    if (OptionsHooks::showActivityView) OptionsHooks::showActivityView();
    // Without a lookup service the code counts as not found there, which still gives the bridge
    // its turn.
    if (!OptionsHooks::processPromoCode) {
        OnPromoAnswer(code, nullptr);
        return;
    }
    engine::Ref<OptionsViewController> self(this);
    OptionsHooks::processPromoCode(code, [self](const std::string& c, OptionsHooks::PromoData data) {
        // When the window has closed before the answer, nothing is granted and only the indicator
        // is taken down.
        if (auto* w = self.Get())
            w->OnPromoAnswer(c, std::move(data));
        else if (OptionsHooks::hideActivityView)
            OptionsHooks::hideActivityView();
    });
}

void OptionsViewController::OnPromoAnswer(const std::string& code, std::shared_ptr<const void> data) {
    // A code found by the lookup is granted at once and the bridge is not asked.
    if (data) return PromoAccepted(code, std::move(data));
    engine::Ref<OptionsViewController> self(this);
    // The bridge is the second and last service. With no bridge installed, taken is false without
    // a call.
    const bool taken = OptionsHooks::sendToBridge &&
                       OptionsHooks::sendToBridge(code, [self](const std::string& c, OptionsHooks::PromoData d) {
                           if (auto* w = self.Get())
                               w->OnBridgeAnswer(c, std::move(d));
                           else if (OptionsHooks::hideActivityView)
                               OptionsHooks::hideActivityView();
                       });
    // A refusal means no answer will follow, so the failure is shown now; otherwise OnBridgeAnswer
    // finishes the job.
    if (!taken) PromoFailed();
}

void OptionsViewController::OnBridgeAnswer(const std::string& code, std::shared_ptr<const void> data) {
    // No further service follows the bridge, so null data here is final.
    if (data)
        PromoAccepted(code, std::move(data));
    else
        PromoFailed();
}

QM_COMPONENT(OptionsViewController, "OptionsViewController");

void OptionsViewController::Describe(engine::Schema<OptionsViewController>& s) {
    // Base adds the fields of QMViewController. The strings are the names used in templates, so
    // renaming a member must leave its string unchanged.
    s.Base<QMViewController>()
        .Field("MusicSlider", &OptionsViewController::MusicSlider)
        .Field("SoundSlider", &OptionsViewController::SoundSlider)
        .Field("loginController", &OptionsViewController::loginController)
        .Field("PromoInput", &OptionsViewController::PromoInput)
        .Field("PushSettingsButton", &OptionsViewController::PushSettingsButton)
        .Field("PushNotificationToggle", &OptionsViewController::PushNotificationToggle)
        .Field("restorePurchaseButton", &OptionsViewController::restorePurchaseButton)
        .Field("promocodeWidget", &OptionsViewController::promocodeWidget)
        .Field("windowWidget", &OptionsViewController::windowWidget)
        .Field("tabs", &OptionsViewController::tabs)
        .Field("supportButton", &OptionsViewController::supportButton)
        .Field("promoButton", &OptionsViewController::promoButton)
        .Field("promoConfirmButton", &OptionsViewController::promoConfirmButton)
        .Field("facebookButton", &OptionsViewController::facebookButton)
        .Field("instagramButton", &OptionsViewController::instagramButton)
        .Field("twitterButton", &OptionsViewController::twitterButton);
}
