#pragma once
// What the game server's state fuzz target does with one input: the state file's text, then (after a zero
// byte) a journal a kill left beside it. The server starts on them: whatever it cannot read it sets aside,
// never crashing; it then serves a login and a change, and a second start on what it wrote reads them back.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/services/GameServer.h"

namespace fuzz_server {

// The folder is emptied before each run: set-aside copies would pile up.
inline bool RunServerState(const std::uint8_t* data, std::size_t size, const std::string& folder) {
    namespace fs = std::filesystem;
    using engine::services::GameServer;
    using Json = GameServer::Json;
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t zero = all.find('\0');
    const auto write = [](const std::string& path, std::string_view bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    const std::string file = folder + "/state.json";
    write(file, all.substr(0, zero));
    if (zero != std::string_view::npos) write(file + ".journal", all.substr(zero + 1));

    std::string ticket;
    {
        GameServer server(file);
        const Json state = server.State();
        for (const char* member : {"accounts", "sessions", "players", "titleData"})
            if (!state.contains(member) || !state[member].is_object()) return false;
        const auto login = server.Handle("LoginWithAndroidDeviceID", "",
                                         Json{{"AndroidDeviceId", "fuzz"}, {"CreateAccount", true}}.dump());
        const Json answer = Json::parse(login.second, nullptr, false);
        // A damaged record may refuse the login, never crash it.
        if (login.first != 200) return !answer.is_discarded() && answer.contains("errorCode");
        ticket = answer["data"].value("SessionTicket", "");
        if (server.Handle("UpdateUserData", ticket, R"({"Data": {"fuzzkey": "kept"}})").first != 200) return true;
    }
    GameServer again(file);
    const auto read = again.Handle("GetUserData", ticket, "{}");
    const Json answer = Json::parse(read.second, nullptr, false);
    return read.first == 200 && !answer.is_discarded() &&
           answer["data"]["Data"]["fuzzkey"].value("Value", "") == "kept";
}

}  // namespace fuzz_server
