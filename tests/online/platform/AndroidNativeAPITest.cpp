// The native bridge against the Java-boundary fake: display metrics, handles, answers of the wrong type,
// the expansion-file download and its salt.
#include <gtest/gtest.h>

#include "content/bundles/ObbDownloaderBridge.h"
#include "online/AndroidNativeAPI.h"
#include "online/platform/NativeSettings.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/NativePlugin.h"
#include "store/AdsSettingsModel.h"
#include "support/TestSupport.h"

namespace {
using engine::services::JavaBridge;
using engine::services::JavaCall;
using engine::services::JavaError;
using engine::services::JavaObject;
using engine::services::NativePlugin;

// The fake behind JavaBridge is static, so each test begins and ends with a reset. The tests then
// compare two records the fake keeps: the method calls in their order, and the handles taken and
// released.
class AndroidNativeAPITest : public qmtest::AppTest {
protected:
    AndroidNativeAPITest() { JavaBridge::Reset(); }
    // The downloader callback is static too and outlives the fixture. The download test installs a
    // lambda that holds a reference to its own local counter, so it must be dropped before a later
    // test could call it.
    ~AndroidNativeAPITest() override {
        JavaBridge::Reset();
        NativePlugin::SetObbDownloader(nullptr);
    }
    // Keeps the order of the calls and filters by class alone, so comparing the result with a
    // one-element list also proves that no other method of that class was called.
    static std::vector<std::string> Methods(const std::string& className) {
        std::vector<std::string> out;
        for (const auto& c : JavaBridge::Calls())
            if (c.className == className) out.push_back(c.method);
        return out;
    }
    // One comparison covers three rules: each handle is released, none twice, and the last taken
    // goes first. For a, b, c taken, the release must read c, b, a. Two empty lists pass as well,
    // so tests that need handles check the count first.
    static void ExpectAllReleasedInReverse() {
        auto taken = JavaBridge::Taken();
        std::reverse(taken.begin(), taken.end());
        EXPECT_EQ(JavaBridge::Released(), taken);
    }
};
}  // namespace

TEST_F(AndroidNativeAPITest, PhysicalSizeFromTheMetricsOfTheApiLevelsCall) {
    JavaBridge::SetDisplayMetrics({1080, 1920, 480.f, 480.f});
    // The two levels stand on either side of the switch from getMetrics to getRealMetrics.
    for (const auto& [level, method] : {std::pair{16, "getMetrics"}, std::pair{17, "getRealMetrics"}}) {
        // Without this the second pass would also count the calls and six handles of the first.
        JavaBridge::Reset();
        JavaBridge::SetDisplayMetrics({1080, 1920, 480.f, 480.f});
        JavaBridge::SetApiLevel(level);
        const auto size = AndroidNativeAPI::getPhysicalScreenSize();
        // Pixels divided by dots per inch: 1080 / 480 = 2.25 and 1920 / 480 = 4.
        EXPECT_FLOAT_EQ(size.x, 2.25f);
        EXPECT_FLOAT_EQ(size.y, 4.0f);
        EXPECT_EQ(Methods("android.view.Display"), std::vector<std::string>{method}) << level;
        // Both sides of the size come from one metrics read; a read for each would take twelve
        // handles.
        EXPECT_EQ(JavaBridge::Taken().size(), 6u)
            << "player class, metrics class and object, activity, manager, display";
        ExpectAllReleasedInReverse();
    }
    EXPECT_EQ(AndroidNativeAPI::getScreenWidth(), 1080);
    EXPECT_EQ(AndroidNativeAPI::getScreenHeight(), 1920);
    EXPECT_EQ(JavaBridge::OpenHandles(), 0u);
}

TEST_F(AndroidNativeAPITest, AJavaErrorPassesOnAfterEveryHandleIsReleased) {
    // The API level is not set here, so the test relies on the reset fake reporting one that
    // selects getRealMetrics.
    JavaBridge::SetThrow("android.view.Display", "getRealMetrics", "DeadObjectException");
    EXPECT_THROW(AndroidNativeAPI::getScreenWidth(), JavaError);
    // All six handles are already held when the last call throws, so the unwinding has the full
    // set to release.
    EXPECT_EQ(JavaBridge::Taken().size(), 6u);
    ExpectAllReleasedInReverse();

    JavaBridge::Reset();
    JavaBridge::SetThrow(NativeSettings::nativePluginClass, "ShareText", "ActivityNotFoundException");
    EXPECT_THROW(AndroidNativeAPI::shareText("t", "m"), JavaError);
}

TEST_F(AndroidNativeAPITest, AnswersAreReadByTypeAndAWrongTypeIsLoggedAsZero) {
    EXPECT_EQ(AndroidNativeAPI::getBundleID(), JavaBridge::DefaultPackageName);
    ExpectAllReleasedInReverse();
    struct Case {
        engine::services::JavaValue answer;
        bool granted;
    };
    // Only exactly 1 means granted. The 2 shows that the answer is not tested for being merely
    // non-zero.
    for (const Case& c : {Case{std::int32_t{1}, true}, Case{std::int32_t{2}, false}, Case{std::int32_t{0}, false}}) {
        JavaBridge::SetAnswer(NativeSettings::nativePluginClass, "IsStoragePermissionGranted", c.answer);
        EXPECT_EQ(AndroidNativeAPI::IsStoragePermissionGranted(), c.granted);
    }
    qmtest::QuietLog quiet;
    // A wrong type does not throw: a number getter falls back to 0 and a text getter to the empty
    // string, each with a log line naming the method.
    JavaBridge::SetAnswer(NativeSettings::nativePluginClass, "getAPILevel", std::string("seventeen"));
    EXPECT_EQ(AndroidNativeAPI::getAPILevel(), 0);
    EXPECT_TRUE(log_.Contains("\"getAPILevel\" did not answer a number"));
    JavaBridge::SetAnswer(NativeSettings::nativePluginClass, "getCurrentLanguage", std::int32_t{5});
    EXPECT_EQ(AndroidNativeAPI::getCurrentLanguage(), "");
    EXPECT_TRUE(log_.Contains("\"getCurrentLanguage\" did not answer a text"));
}

TEST_F(AndroidNativeAPITest, PluginCallsCarryTheirArgumentsInOrder) {
    AndroidNativeAPI::SendMail({"help@example.org"}, "Subject", "Body", "/tmp/log.txt");
    AndroidNativeAPI::ShowVideo("intro.mp4", "intro.srt", "Skip", "OnVideo", 0.5f);
    const auto calls = JavaBridge::Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].className, NativeSettings::nativePluginClass);
    // The recipients cross as one list argument, not spread out. Whole-list equality catches a
    // swapped, missing or additional argument.
    EXPECT_EQ(calls[0].arguments, (std::vector<engine::services::JavaValue>{
                                      std::vector<std::string>{"help@example.org"}, std::string("Subject"),
                                      std::string("Body"), std::string("/tmp/log.txt")}));
    EXPECT_EQ(std::get<float>(calls[1].arguments[4]), 0.5f);
}

TEST_F(AndroidNativeAPITest, TheDownloadMakesOneBridgeObjectAndPassesTheSaltAsSignedBytes) {
    int starts = 0;
    NativePlugin::SetObbDownloader([&](const std::string& key) {
        EXPECT_EQ(key, "KEY");
        ++starts;
    });
    // The first start creates the bridge object and the second must find and reuse it, while the
    // downloader and the Java call run both times.
    AndroidNativeAPI::StartObbDownload("KEY");
    auto* bridge = engine::GameObject::Find(NativePlugin::ObbDownloaderObject);
    ASSERT_TRUE(bridge && bridge->GetComponent<ObbDownloaderBridge>());
    AndroidNativeAPI::StartObbDownload("KEY");
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(engine::GameObject::Find(NativePlugin::ObbDownloaderObject), bridge) << "the same, still alive";
    const auto calls = JavaBridge::Calls();
    ASSERT_EQ(calls.size(), 2u);
    const auto& salt = std::get<std::vector<std::int8_t>>(calls[0].arguments[1]);
    ASSERT_EQ(salt.size(), 20u);
    // Casting back to unsigned loses nothing, so each byte can be compared with the table. For
    // example 0xa7 is 167 and crosses as 167 - 256 = -89.
    for (std::size_t i = 0; i < salt.size(); ++i)
        EXPECT_EQ(static_cast<std::uint8_t>(salt[i]), NativeSettings::obbSalt[i]) << i;
    EXPECT_LT(salt[3], 0) << "0xa7 crosses as a negative byte";
}

TEST_F(AndroidNativeAPITest, TheReviewLinkNamesThePackageAndAJavaErrorLeavesItEmpty) {
    JavaBridge::SetPackageName("com.example.town");
    EXPECT_EQ(AdsSettingsModel::GooglePlayReviewLink(), "market://details?id=com.example.town");
    qmtest::QuietLog quiet;
    // The link getter catches the Java error itself, unlike the native calls above, and still
    // returns the prefix with nothing after it.
    JavaBridge::SetThrow("android.app.Activity", "getPackageName", "DeadObjectException");
    EXPECT_EQ(AdsSettingsModel::GooglePlayReviewLink(), "market://details?id=");
    EXPECT_TRUE(log_.Contains("The package name could not be read: DeadObjectException"));
    EXPECT_EQ(JavaBridge::OpenHandles(), 0u);
}
