/*
 * Checks how the backend's address, its title id and the invite address are settled from
 * settings.json and the QM_ environment variables, and which addresses are refused. The cases
 * change one source or the other and call Load again, so they rely on Load reading both afresh. A
 * refused address comes back empty, with an "ignored" line in the log.
 */
#include "online/backend/BackendSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/Files.h"
#include "support/TestSupport.h"

namespace {

class BackendAddress : public qmtest::AppTest {
protected:
    ~BackendAddress() override {
        // Environment variables belong to the whole process: one left set would override the
        // settings file in whichever test runs next.
        unsetenv("QM_BACKEND_URL");
        unsetenv("QM_BACKEND_TITLE_ID");
        unsetenv("QM_INVITES_URL");
    }
};

TEST_F(BackendAddress, HttpsAnywhereAndHttpOnlyOnLoopback) {
    const struct {
        const char* url;
        const char* kept;
    } cases[] = {
        {"https://backend.example", "https://backend.example"},
        {"http://127.0.0.1:8123", "http://127.0.0.1:8123"},
        {"http://localhost:9000/", "http://localhost:9000/"},
        {"http://backend.example", ""},
        {"http://127.0.0.1.evil.example", ""},
        {"ftp://127.0.0.1", ""},
    };
    qmtest::QuietLog quiet;
    for (const auto& c : cases) {
        setenv("QM_BACKEND_URL", c.url, 1);
        log_.Clear();
        EXPECT_EQ(BackendSettings::Load().url, c.kept) << c.url;
        // An empty `kept` marks a refused address, so the log line is expected for exactly those
        // rows.
        EXPECT_EQ(log_.Contains("backendURL ignored"), *c.kept == 0) << c.url;
    }
}

TEST_F(BackendAddress, TheFileNamesTheBackendAndTheEnvironmentWins) {
    ASSERT_TRUE(engine::files::WriteAtomic(data_ / "settings.json",
                                           R"({"backendURL": "https://a.example", "backendTitleId": "T1"})"));
    auto s = BackendSettings::Load();
    EXPECT_EQ(s.url, "https://a.example");
    EXPECT_EQ(s.titleId, "T1");
    setenv("QM_BACKEND_TITLE_ID", "T2", 1);
    EXPECT_EQ(BackendSettings::Load().titleId, "T2");
    ASSERT_TRUE(engine::files::WriteAtomic(data_ / "settings.json", "{}"));
    unsetenv("QM_BACKEND_TITLE_ID");
    s = BackendSettings::Load();
    EXPECT_EQ(s.url, "") << "none named: the host serves its own";
    EXPECT_EQ(s.titleId, BackendSettings::DefaultTitleId);
}

TEST_F(BackendAddress, TheInviteServiceIsASettingCheckedAsTheBackendIs) {
    qmtest::QuietLog quiet;
    ASSERT_TRUE(engine::files::WriteAtomic(data_ / "settings.json", R"({"invitesURL": "https://i.example/i/"})"));
    EXPECT_EQ(BackendSettings::Load().invitesUrl, "https://i.example/i/");
    setenv("QM_INVITES_URL", "http://invites.example/i/", 1);
    log_.Clear();
    EXPECT_EQ(BackendSettings::Load().invitesUrl, "") << "plain http off loopback is refused";
    EXPECT_TRUE(log_.Contains("invitesURL ignored"));
}

}  // namespace
