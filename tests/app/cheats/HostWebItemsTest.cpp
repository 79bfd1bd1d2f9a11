// The developer window's web-items page in a developer build: against a game server serving the demo's web
// folder, the page lists both items and builds them from their descriptions; a second run on the same data
// folder builds them from the web cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/HostRunSupport.h"
#include "platform/base/Files.h"
#include "platform/image/Png.h"
#include "platform/services/GameServer.h"
#include "support/TestSupport.h"

using namespace hosttest;

// The server lives in the test and outlasts both runs, so the item addresses stay the same and the
// second run can match them to its cache. Its state has a folder of its own, apart from the game's
// data.
TEST(HostWebItems, ThePageShowsTheServedItemsAndTheNextRunTakesThemFromTheCache) {
    qmtest::TempDir data, backend;
    engine::services::GameServer server(backend / "state.json", "");
    server.SetWebFolder(qmtest::FixturePath("web"));
    ASSERT_TRUE(server.Start()) << server.Error();
    // The order matters: the first pass fills the cache that the second one reads.
    for (const bool again : {false, true}) {
        const std::string shot = data / (again ? "again.png" : "first.png");
        // The screenshot waits for the log line of the second item, so it is not taken before the
        // page has built both.
        const HostRun run = RunHost({"--data-dir", data.path(), "--fast", "--seconds", "20", "--autoplay",
                                     "--town-only", "--backend-url", server.BaseUrl(), "--web-items", "--screenshot",
                                     shot, "--shot-after", "WebItemsPage: LanternFair shown", "--at-frame", "5"});
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
        const std::string cached = again ? " from the cache" : "";
        for (const std::string& line :
             {std::string("WebItemsPage: the list holds 2 items"), "WebItemsPage: CinemaNight shown" + cached,
              "WebItemsPage: LanternFair shown" + cached})
            EXPECT_TRUE(Has(log, line)) << line << "\n" << log;
        // This tells the passes apart. In the first pass the expected lines above have no cache
        // suffix and would match cached items too, so here the cache line must be absent first and
        // present the second time.
        EXPECT_EQ(Has(log, "WebUIItem: " + server.BaseUrl() + "/web/cinema.json uses its cached version 3"), again)
            << log;
        const auto picture = engine::image::LoadPng(shot);
        ASSERT_TRUE(picture) << shot;
        EXPECT_EQ(picture->width, 1920);
    }
    server.Stop();
}

// No backend address is passed in the first run, so the host serves the folder itself.
TEST(HostWebItems, TheHostsOwnServerServesTheFolderItIsGiven) {
    qmtest::TempDir data;
    const HostRun run = RunHost({"--data-dir", data.path(), "--fast", "--seconds", "15", "--autoplay", "--town-only",
                                 "--web-dir", qmtest::FixturePath("web"), "--web-items"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_TRUE(Has(log, "WebItemsPage: CinemaNight shown")) << log;
    EXPECT_TRUE(Has(log, "WebItemsPage: LanternFair shown")) << log;
    // A folder to serve and an outside backend exclude each other: the host must exit with an
    // error that names the folder option.
    const HostRun refused = RunHost({"--data-dir", data.path(), "--fast", "--seconds", "1", "--web-dir",
                                     qmtest::FixturePath("web"), "--backend-url", "http://127.0.0.1:9"});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(Has(refused.err, "--web-dir")) << refused.err;
}
