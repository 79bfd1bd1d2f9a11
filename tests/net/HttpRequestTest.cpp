/*
 * Runs HttpRequest against a real server on the loopback address and checks results, texts, files
 * and progress. LoopbackServer gives each behaviour its own route, and a test picks one by its
 * URL, sends the request and usually waits in WaitDone. Downloads go to a temporary directory,
 * where a transfer that fails, is aborted or is destroyed must leave no file. The stalled route
 * stays blocked until the server's Stop opens the gate, which lets the abort and destruction cases
 * look at a transfer that stands still.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "net/LoopbackHttpServer.h"
#include "platform/base/Files.h"
#include "platform/net/HttpRequest.h"
#include "support/TestSupport.h"

using engine::net::HttpRequest;
using engine::net::RequestResult;

namespace {

// A loopback server with a few behaviours: plain bodies, errors, a dropped connection and a body that
// stalls half-way until the test lets it go on.
class LoopbackServer : public nettest::LoopbackHttpServer {
public:
    // The routes are added before Start, which begins serving on another thread.
    LoopbackServer() {
        httplib::Server& s = server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello world", "text/plain"); });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
        s.Get("/to-hello", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "application/octet-stream");
        });
        s.Get("/drop", [](const httplib::Request&, httplib::Response& res) {
            // 1000 bytes are announced. The first call sends bytes 0 to 499; the second, at offset
            // 500, returns false and cuts the connection short.
            res.set_content_provider(1000, "application/octet-stream", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset >= 500) return false;  // the connection ends half-way
                std::string chunk(500, 'd');
                sink.write(chunk.data(), chunk.size());
                return true;
            });
        });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "application/octet-stream", [this](size_t offset, size_t, httplib::DataSink& sink) {
                // The first half goes out at once and the second call blocks, so the client holds
                // exactly 500 of 1000 bytes for as long as the gate is shut.
                if (offset >= 500) WaitAtGate();
                std::string chunk(500, 's');
                sink.write(chunk.data(), chunk.size());
                return true;
            });
        });
        // A chunked body with no announced length that goes on for megabytes.
        s.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                // Ends the body after 8 MiB, which is 128 chunks of 64 KiB, so a client that fails
                // to stop still gets an end.
                if (offset >= (8u << 20)) {
                    sink.done();
                    return true;
                }
                std::string chunk(64 * 1024, 'e');
                // Passing on the result of the write ends the body early once the client has hung
                // up.
                return sink.write(chunk.data(), chunk.size());
            });
        });
        Start();
    }
    // Stops here, while the whole object still exists. Stop opens the gate before it joins, or a
    // handler blocked in the slow route would hold the join; the second Stop from the base finds
    // no thread to join.
    ~LoopbackServer() { Stop(); }
};

void WaitDone(HttpRequest& r) {
    // WaitForActivity takes no particular request, so the loop checks this one after each wake-up.
    // It gives up after 2000 waits of at most 50 ms, about 100 s. A failed ASSERT_TRUE leaves only
    // this helper, not the calling test.
    for (int i = 0; i < 2000 && !r.isDone(); ++i) HttpRequest::WaitForActivity(std::chrono::milliseconds(50));
    ASSERT_TRUE(r.isDone());
}

// Each test gets its own server and directory. The requests are locals of the test bodies, so they
// are destroyed before either of these.
class HttpRequestTest : public ::testing::Test {
protected:
    LoopbackServer server_;
    qmtest::TempDir dir_;
};

}  // namespace

TEST_F(HttpRequestTest, GetKeepsTheBodyAndTheStatus) {
    auto r = HttpRequest::Get(server_.Url("/hello"));
    r->Send();
    WaitDone(*r);
    EXPECT_EQ(r->result(), RequestResult::Success);
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), "hello world");
    EXPECT_TRUE(r->error().empty());
    EXPECT_FLOAT_EQ(r->downloadProgress(), 1.f);
}

TEST_F(HttpRequestTest, FailuresAreReportedWithTheirKind) {
    struct Case {
        std::string url;
        RequestResult result;
        // Empty means that any non-empty error text will do.
        std::string errorPart;
    };
    const Case cases[] = {
        {server_.Url("/missing"), RequestResult::ProtocolError, "404"},
        {"http://127.0.0.1:1/nothing-listens", RequestResult::ConnectionError, ""},
        {"file:///etc/hostname", RequestResult::ConnectionError, ""},  // only http and https by default
        {"ftp://127.0.0.1/x", RequestResult::ConnectionError, ""},
        {server_.Url("/to-file"), RequestResult::ConnectionError, ""},  // redirects stay on http and https
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = HttpRequest::Get(c.url);
        r->Send();
        WaitDone(*r);
        EXPECT_EQ(r->result(), c.result);
        EXPECT_TRUE(r->failed());
        EXPECT_FALSE(r->error().empty());
        if (!c.errorPart.empty()) {
            EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << r->error();
        }
        // Only the 404 case may carry text, as the server did answer with a body; the others never
        // got a response to keep.
        EXPECT_TRUE(r->text().empty() || c.result == RequestResult::ProtocolError);
    }
}

TEST_F(HttpRequestTest, RedirectsAreFollowed) {
    auto r = HttpRequest::Get(server_.Url("/to-hello"));
    r->Send();
    WaitDone(*r);
    EXPECT_EQ(r->result(), RequestResult::Success);
    EXPECT_EQ(r->text(), "hello world");
}

TEST_F(HttpRequestTest, ABodyAboveTheTextLimitIsRefused) {
    engine::net::RequestOptions options;
    // The route sends 4096 bytes, well over this limit.
    options.maxTextBytes = 100;
    auto r = HttpRequest::Get(server_.Url("/big"), options);
    r->Send();
    WaitDone(*r);
    EXPECT_EQ(r->result(), RequestResult::DataProcessingError);
    EXPECT_EQ(r->error(), "Response body too large");
}

TEST_F(HttpRequestTest, DownloadStreamsTheBodyToTheFile) {
    // Nothing here creates the sub directory, so the download has to make it.
    const std::string path = dir_ / "sub/big.bin";
    auto r = HttpRequest::Download(server_.Url("/big"), path);
    r->Send();
    WaitDone(*r);
    ASSERT_EQ(r->result(), RequestResult::Success);
    EXPECT_EQ(engine::files::ReadAll(path).value_or(""), std::string(4096, 'x'));
    EXPECT_EQ(r->downloadedBytes(), 4096);
    // The body goes to the file alone and is not kept in memory as text as well.
    EXPECT_TRUE(r->text().empty());
}

TEST_F(HttpRequestTest, ADownloadStopsOnceItPassesTheToldOrCeilingLength) {
    struct Case {
        std::int64_t told, ceiling;
    };
    // The first case is stopped by the told length of 10, far below its 4 GiB ceiling. The second
    // has no told length (-1), so the 100000 ceiling must stop it. The route announces no length,
    // so the limit can only be found by counting the bytes that arrive.
    for (const Case& c : {Case{10, std::int64_t{4} << 30}, Case{-1, 100000}}) {
        SCOPED_TRACE(c.told);
        const std::string file = dir_ / "endless.bin";
        engine::net::RequestOptions options;
        options.expectedFileBytes = c.told;
        options.maxFileBytes = c.ceiling;
        auto r = HttpRequest::Download(server_.Url("/endless"), file, options);
        r->Send();
        WaitDone(*r);
        EXPECT_EQ(r->result(), RequestResult::DataProcessingError);
        EXPECT_EQ(r->error(), "Downloaded file is longer than announced");
        // The byte that would pass the limit must not be counted as downloaded.
        EXPECT_LE(r->downloadedBytes(), c.told >= 0 ? c.told : c.ceiling);
        EXPECT_FALSE(engine::files::Exists(file));
    }
}

TEST_F(HttpRequestTest, AFailedOrAbortedDownloadLeavesNoFile) {
    // One connection breaks after 500 of 1000 bytes; the other completes with a 404, whose body
    // must not be left behind as the file.
    for (const std::string path : {"/drop", "/missing"}) {
        SCOPED_TRACE(path);
        const std::string file = dir_ / "partial.bin";
        auto r = HttpRequest::Download(server_.Url(path), file);
        r->Send();
        WaitDone(*r);
        EXPECT_TRUE(r->failed());
        EXPECT_FALSE(engine::files::Exists(file));
    }
}

TEST_F(HttpRequestTest, ProgressIsVisibleWhileTheBodyStallsAndAbortRemovesThePartialFile) {
    const std::string file = dir_ / "slow.bin";
    auto r = HttpRequest::Download(server_.Url("/slow"), file);
    r->Send();
    // Waits for the first half only; waiting for the end would run out, since the gate stays shut.
    for (int i = 0; i < 2000 && r->downloadedBytes() < 500; ++i) HttpRequest::WaitForActivity(std::chrono::milliseconds(50));
    EXPECT_EQ(r->downloadedBytes(), 500);
    EXPECT_EQ(r->expectedBytes(), 1000);
    // 500 of 1000 bytes.
    EXPECT_FLOAT_EQ(r->downloadProgress(), 0.5f);
    EXPECT_FALSE(r->isDone());
    // Abort takes effect within the call: done, result and file are checked with no wait in
    // between.
    r->Abort();
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), RequestResult::Aborted);
    EXPECT_FALSE(engine::files::Exists(file));
}

TEST_F(HttpRequestTest, DestroyingARunningRequestEndsItsTransfer) {
    {
        // The request lives only in this block, so its destructor runs with the transfer stalled
        // half-way.
        auto r = HttpRequest::Download(server_.Url("/slow"), dir_ / "gone.bin");
        r->Send();
        for (int i = 0; i < 2000 && r->downloadedBytes() < 500; ++i) HttpRequest::WaitForActivity(std::chrono::milliseconds(50));
    }
    // Checked straight after the block, so the destructor must have ended the transfer itself and
    // not left it to finish later.
    EXPECT_EQ(HttpRequest::InFlight(), 0);
    EXPECT_FALSE(engine::files::Exists(dir_ / "gone.bin"));
}
