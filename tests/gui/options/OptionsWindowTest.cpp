/*
 * Opens the options window through a windows manager and checks what it shows, stores and sends.
 * Each test prepares preferences, API level or lookup first and calls Open afterwards, so the
 * window starts from that state. Mails and forwarded codes are not delivered anywhere the tests
 * cannot see: they are read back from SystemServices and the bridge wrapper. Both of those and the
 * promo lookup are process-wide, so the fixture resets or restores them when a test ends.
 */
#include "gui/options/OptionsViewController.h"

#include <gtest/gtest.h>

#include <fstream>

#include "content/localization/LocalizationManager.h"
#include "core/save/PlayersManager.h"
#include "core/startup/LogThread.h"
#include "gui/common/MessageBoxViewController.h"
#include "gui/options/OptionsHooks.h"
#include "gui/windows/WindowsTestSupport.h"
#include "platform/base/Strings.h"
#include "platform/engine/resources/PlayerPrefs.h"
#include "platform/net/ZipWriter.h"
#include "platform/services/SystemServices.h"
#include "store/bank/CorvanePropsRegainWrapper.h"

namespace {

using engine::services::SystemServices;

class OptionsWindowTest : public guitest::WindowsFixture {
protected:
    void SetUp() override {
        wm = Manager(false);
        // Localisation must exist before a language can be chosen. English is fixed because the
        // message boxes are recognised by their localised text.
        InstancesManager::LocalizationInit();
        LocalizationManager::Current()->SetLocalization(LocalizationManager::Locale::English, true);
        SystemServices::Reset();
    }
    ~OptionsWindowTest() override {
        SystemServices::Reset();
        // The promo test installs a lambda holding references to its own locals, so the saved
        // lookup has to go back before another test can call it.
        OptionsHooks::processPromoCode = savedLookup;
        CorvanePropsRegainWrapper::Instance().Reset();
    }
    OptionsViewController* Open() {
        auto ref = wm->CreateWindow<OptionsViewController>(nullptr, std::make_shared<OptionsWindowStarter>());
        // A window that could not be created comes back as null, which callers assert on before
        // using it.
        auto* w = ref ? ref->View() : nullptr;
        if (w) w->Show();
        return w;
    }
    int FailBoxes() {
        int n = 0;
        // Failure and no-internet boxes share one window name, so only the label text tells them
        // apart.
        for (auto* v : wm->GetAllWindows("Common_MessageBox", true))
            if (auto* box = dynamic_cast<MessageBoxViewController*>(v);
                box && box->messageLabel.Get(box)->text() ==
                           LocalizationManager::GetLocalizedString(OptionsViewController::PromoFailTextId))
                ++n;
        return n;
    }
    WindowsManager* wm = nullptr;
    // The cloud lookup as installed; a test puts its own in place.
    std::function<void(const std::string&, OptionsHooks::PromoAnswer)> savedLookup = OptionsHooks::processPromoCode;
};

TEST_F(OptionsWindowTest, TheMusicSliderShowsZeroWhileMusicIsOffAndMovingItChangesOnlyTheVolume) {
    engine::PlayerPrefs::SetInt(OptionsData::musicEnabledKey, 0);
    // The stored 0.7 has to stay hidden while the switch is off, so the slider is expected at 0
    // and not at the saved volume.
    engine::PlayerPrefs::SetFloat(OptionsData::musicVolumeKey, 0.7f);
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    auto* slider = w->MusicSlider.Get(w);
    EXPECT_FLOAT_EQ(slider->value(), 0.f);
    EXPECT_FLOAT_EQ(w->SoundSlider.Get(w)->value(), 1.f) << "empty preferences: on at volume 1";
    slider->Set(0.4f);
    // The fallback of 1 differs from the expected value here and in the next check, so a key that
    // was never written fails instead of passing by accident.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(OptionsData::musicVolumeKey, 1), 0.4f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(OptionsData::musicEnabledKey, 1), 0) << "the switch is not touched";
}

TEST_F(OptionsWindowTest, TheNotificationSettingsButtonShowsFromApiLevel26) {
    // Android introduced notification channels at level 26, so the cases sit on both sides of that
    // limit.
    for (auto [level, shown] : {std::pair{25, false}, std::pair{26, true}}) {
        SystemServices::SetAPILevel(level);
        auto* w = Open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->PushSettingsButton.Get(w)->activeSelf(), shown) << level;
        // Destroyed at once so that the next level is judged on a newly opened window.
        w->DestroyWindow(true);
    }
}

TEST_F(OptionsWindowTest, TheSupportMailCarriesTheDeviceFactsAndZipsTheLogAndTheSave) {
    SystemServices::SetAPILevel(30);
    const std::string savePath = InstancesManager::PlayersManager()->SavePath();
    engine::files::CreateDirectories(savePath.substr(0, savePath.rfind('/')));
    std::ofstream(savePath) << "save";
    // An existing log is left as it is; one is written only when absent, because the archive is
    // expected to hold both files.
    if (!std::filesystem::exists(LogThread::LogPath())) std::ofstream(LogThread::LogPath()) << "log";
    OptionsViewController::SendMail("Help", "Rating: 3");
    const auto mails = SystemServices::SentMails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].title, "Quillmere player message");
    const auto& device = app().device();
    // The device id logs the account in: the mail carries the first 12 hex digits of its SHA-256 only.
    ASSERT_EQ(device.deviceUniqueIdentifier, "headless-device");
    // The text is compared whole, so order and line breaks count too. Facts without a value, such
    // as the push token, keep their label with nothing after the colon.
    const std::string expected = "Help" + std::string(7, '\n') + "PlayFabID:" + "\nDeviceID: 157f7fd9be3d" +
                                 "\nDevice model:" + device.deviceModel + "\nDevice name:" + device.deviceName +
                                 "\nApp version:" + Basalt::Settings::ApplicationVersion() +
                                 "\nLanguage:" + device.systemLanguage + "\nAPI Level:30" +
                                 "\nPush token:" + "\nRating: 3\n" +
                                 LocalizationManager::GetLocalizedString(OptionsViewController::SupportMailTextId);
    EXPECT_EQ(mails[0].message, expected);
    EXPECT_EQ(mails[0].message.find(device.deviceUniqueIdentifier), std::string::npos);
    EXPECT_EQ(mails[0].attachmentPath, LogThread::LogPath() + ".zip");
    EXPECT_EQ(engine::net::ZipWriter::List(mails[0].attachmentPath),
              (std::vector<std::string>{"output.log", "game.sav"}));
}

TEST(PromoCodeForm, OnlyOneTo32PlainCharactersPass) {
    // The cases sit on the limits: 0 and 33 characters fail, 1 and 32 pass. The last code consists
    // of bytes outside ASCII and is refused whatever its length.
    for (auto [code, valid] : {std::pair<std::string, bool>{"", false},
                               {"A", true},
                               {std::string(32, 'z'), true},
                               {std::string(33, 'z'), false},
                               {"Az09-_", true},
                               {"a b", false},
                               {"a/b", false},
                               {"a\\b", false},
                               {"\xe4\xbd\xa0", false}})
        EXPECT_EQ(OptionsViewController::IsValidPromoCode(code), valid) << code;
}

// Blank input does nothing, and an offline player gets only the no-internet box. A malformed code
// fails before any lookup. Otherwise the trimmed code is looked up; when nothing is found,
// "ABCDEFG" with 7 characters fails there, while "ABCDEFGH" with 8 is also sent to the bridge.
// Both end with one failure box.
TEST_F(OptionsWindowTest, PromoCodesGoToStorageThenToTheBridgeOnlyWhenTheyMayAndFailWithTheirBox) {
    struct Case {
        const char* name;
        std::string code;
        bool online;
        int lookups, bridge, failBoxes, noInternetBoxes;
    };
    for (const Case& c : {Case{"empty", "  ", true, 0, 0, 0, 0}, Case{"offline", "ABCDEFG", false, 0, 0, 0, 1},
                          Case{"seven characters", " ABCDEFG ", true, 1, 0, 1, 0},
                          Case{"eight characters", "ABCDEFGH", true, 1, 1, 1, 0},
                          Case{"not a plain code", "../etc", true, 0, 0, 1, 0}}) {
        int lookups = 0;
        OptionsHooks::processPromoCode = [&](const std::string& code, OptionsHooks::PromoAnswer answer) {
            ++lookups;
            EXPECT_EQ(code, engine::str::Trim(c.code));
            // The null answer means the lookup found nothing, and it arrives before the call
            // returns.
            answer(code, nullptr);
        };
        CorvanePropsRegainWrapper::Instance().Reset();
        app().device().internetReachable = c.online;
        auto* w = Open();
        ASSERT_NE(w, nullptr);
        w->PromoInput.Get(w)->SetValue(c.code);
        w->OnEnterPromoClick();
        Frames(3);
        EXPECT_EQ(lookups, c.lookups) << c.name;
        EXPECT_EQ(CorvanePropsRegainWrapper::Instance().SentCodes().size(), static_cast<std::size_t>(c.bridge))
            << c.name;
        EXPECT_EQ(FailBoxes(), c.failBoxes) << c.name;
        int noInternet = 0;
        for (auto* v : wm->GetAllWindows("Common_MessageBox", true))
            if (auto* box = dynamic_cast<MessageBoxViewController*>(v);
                box &&
                box->messageLabel.Get(box)->text() == LocalizationManager::GetLocalizedString("ID_Text_NoInternet"))
                ++noInternet;
        EXPECT_EQ(noInternet, c.noInternetBoxes) << c.name;
        // Boxes left open would be counted again in the next case.
        for (auto* v : wm->GetAllWindows()) v->DestroyWindow(true);
        app().device().internetReachable = true;
    }
}

}  // namespace
