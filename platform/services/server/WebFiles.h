#pragma once
// The game server's web folder: GET "/web/<path>" answers the file at that path of the folder the server's
// settings name (GameServer::SetWebFolder), 404 for anything else. A path of letters, digits, "-", "_" and
// "." segments only, none of them "." or "..", so that no request reads outside the folder.
#include <string>

namespace httplib {
class Server;
}

namespace engine::services {
class GameServer;
}

namespace engine::services::server {

// Adds the route to `http`; `server` outlives the route.
void InstallWebFiles(httplib::Server& http, GameServer& server);
// Whether a "/web/" path may be served: "" when it may, else why not.
std::string RefuseWebPath(const std::string& path);

}  // namespace engine::services::server
