/*
 * Serves files below one configured folder over HTTP, after checking the request path segment by
 * segment. The folder is read on each request, and a refused path, a directory and an unreadable
 * file all answer the same 404.
 */
#include "WebFiles.h"

#include <httplib.h>

#include "platform/base/Files.h"
#include "platform/services/GameServer.h"

namespace engine::services::server {

std::string RefuseWebPath(const std::string& path) {
    if (path.empty()) return "an empty path";
    std::size_t start = 0;
    // The bound includes size() so a trailing slash is caught: for "a/" the second round starts at
    // 2, finds an empty segment and refuses. For "a/b" start ends at 4, past size 3.
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const std::string segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return "the segment \"" + segment + "\"";
        for (const char c : segment)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
                return "a character outside letters, digits, '-', '_' and '.'";
        start = end + 1;
    }
    return {};
}

void InstallWebFiles(httplib::Server& http, GameServer& server) {
    http.Get(R"(/web/(.*))", [&server](const httplib::Request& req, httplib::Response& res) {
        const std::string folder = server.WebFolder();
        const std::string path = req.matches[1];
        if (folder.empty() || !RefuseWebPath(path).empty()) {
            res.status = 404;
            return;
        }
        const std::string file = folder + "/" + path;
        const auto bytes = files::IsDirectory(file) ? std::nullopt : files::ReadAll(file);
        if (!bytes) {
            res.status = 404;
            return;
        }
        // The length test keeps compare's start position within the string; a file named just
        // ".json" is sent as plain text.
        const bool json = path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0;
        res.set_content(*bytes, json ? "application/json" : "text/plain");
    });
}

}  // namespace engine::services::server
