// The quest data writer of the authoring tools; it is built into the tools and tests, never into the game.
#include <fstream>

#include "quests/QuestsStorage.h"

bool QuestsStorage::Save(const std::string& filePath) const {
    std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const auto& [name, body] : QuestsTable) {
        std::string flat;
        flat.reserve(body.size());
        for (std::size_t i = 0; i < body.size(); ++i) {
            if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n') {
                ++i;
                continue;
            }
            flat.push_back(body[i]);
        }
        out << name << '@' << flat << "\r\n";
    }
    return static_cast<bool>(out.flush());
}
