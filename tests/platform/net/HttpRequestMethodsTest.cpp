/*
 * Sends requests to a loopback server that answers with the method, content type and body it
 * received, so what the client sent is read back from the answer. Routes are registered before the
 * server starts; each request is then made, sent and waited for before its status, result, headers
 * and text are read. Form encoding is checked separately, without a server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "net/LoopbackHttpServer.h"
#include "platform/net/HttpRequest.h"

namespace {

using engine::net::HttpRequest;

// Sleeps in slices of at most 20 ms until the request is done or ten seconds have passed. Running
// out of time is not reported here; the caller's checks on the answer have to catch it.
void Wait(HttpRequest& r) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!r.isDone() && std::chrono::steady_clock::now() < end)
        HttpRequest::WaitForActivity(std::chrono::milliseconds(20));
}

TEST(HttpRequestMethods, AnyMethodSendsHeadersAndBodyAndEveryAnswerGivesStatusHeadersAndBody) {
    nettest::LoopbackHttpServer server;
    // The X-Status header lets the caller choose the answer's status. An empty body comes back as
    // "none", so a body lost on the way shows up.
    const auto echo = [](const httplib::Request& req, httplib::Response& res) {
        res.status = req.get_header_value("X-Status").empty() ? 200 : std::stoi(req.get_header_value("X-Status"));
        res.set_header("X-Method", req.method);
        res.set_header("X-Type", req.get_header_value("Content-Type"));
        res.set_content(req.body.empty() ? "none" : req.body, "text/plain");
    };
    server.server().Post("/echo", echo);
    server.server().Put("/echo", echo);
    server.server().Delete("/echo", echo);
    server.Start();
    const struct {
        const char* method;
        const char* status;
        long code;
        engine::net::RequestResult result;
    } cases[] = {
        {"POST", "", 200, engine::net::RequestResult::Success},
        {"PUT", "", 200, engine::net::RequestResult::Success},
        {"DELETE", "", 200, engine::net::RequestResult::Success},
        {"POST", "404", 404, engine::net::RequestResult::ProtocolError},
        {"POST", "503", 503, engine::net::RequestResult::ProtocolError},
    };
    for (const auto& c : cases) {
        engine::net::Headers headers{{"Content-Type", "text/x-test"}};
        // With an empty status the header is left out and the echo answers 200.
        if (*c.status) headers.emplace_back("X-Status", c.status);
        auto r = HttpRequest::Make(c.method, server.Url("/echo"), headers, std::string("body of ") + c.method);
        r->Send();
        Wait(*r);
        EXPECT_EQ(r->responseCode(), c.code) << c.method << c.status;
        EXPECT_EQ(r->result(), c.result) << c.method << c.status;
        EXPECT_EQ(r->responseHeader("x-method"), c.method) << "names match case-insensitively";
        EXPECT_EQ(r->responseHeader("X-Type"), "text/x-test");
        EXPECT_EQ(r->text(), std::string("body of ") + c.method) << "kept for error answers too";
    }
    auto json = HttpRequest::PostJson(server.Url("/echo"), "{\"a\":1}");
    json->Send();
    Wait(*json);
    EXPECT_EQ(json->responseHeader("X-Type"), "application/json");
    EXPECT_EQ(json->text(), "{\"a\":1}");
}

TEST(HttpRequestMethods, FormEncodingKeepsUnreservedCharactersAndEscapesTheRest) {
    // Fields keep their order, and no fields give an empty string without a stray "&". A space
    // becomes "%20", not "+", and a character outside ASCII is escaped byte by byte, so three
    // UTF-8 bytes give three escapes.
    const struct {
        engine::net::Headers fields;
        const char* encoded;
    } cases[] = {
        {{}, ""},
        {{{"a", "1"}}, "a=1"},
        {{{"id", "A-b_c.d~"}, {"q", "x y&z=1"}}, "id=A-b_c.d~&q=x%20y%26z%3D1"},
        {{{"name", "\xE4\xB8\xAD"}}, "name=%E4%B8%AD"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::net::FormUrlEncode(c.fields), c.encoded);
}

}  // namespace
