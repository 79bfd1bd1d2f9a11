#pragma once
// The quest definitions shipped in one text resource ("CGS/StaticQuestData"): records of name, "@", a
// one-line JSON body and a carriage return with a line feed, read once into a name-to-text table in file
// order. A definition is read only when asked for; non-temporary ones are kept in a cache. A member of a body
// that cannot be read is skipped (the quest keeps its other members); a body that cannot be read at all is
// skipped; each is logged once, naming the file and the quest.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "QuestModel.h"

class QuestsStorage {
public:
    static inline const std::string AssetPath = "CGS/StaticQuestData";

    explicit QuestsStorage(std::shared_ptr<DataNode> root) : storylineRoot(std::move(root)) {}

    // False when the resource is missing or holds no quest record (LoadError() says why, naming the file);
    // the table then stays empty.
    bool Load(const std::string& path);
    const std::string& LoadError() const { return loadError_; }
    // The file the table was read from, for messages ("CGS/StaticQuestData" before a load).
    const std::string& Source() const { return source_; }
    // Fills the table from quest-data text (what Load reads).
    void Parse(const std::string& text);
    // The definition, or none for an unknown name or a body that cannot be read (logged with the name).
    std::shared_ptr<QuestModel> GetQuest(const std::string& questName, bool temporary);
    bool IsQuestLoaded(const std::string& questName) const { return deserializedCache.count(questName) != 0; }
    void ClearAllReferences() { deserializedCache.clear(); }
    std::vector<std::string> GetNames() const;
    // Writes the table back as quest data (name "@" body CR LF, in table order), CR LF pairs taken out of the
    // bodies, so that Parse gives back the same table. For authoring tools only: it is defined in the tools'
    // sources (tests/quests/QuestsStorageSave.cpp) and never linked into the game. False when the file cannot
    // be written.
    bool Save(const std::string& filePath) const;
    // The number of quests of the table.
    int Count() const { return static_cast<int>(QuestsTable.size()); }
    bool Contains(const std::string& questName) const { return index.count(questName) != 0; }

    std::vector<std::pair<std::string, std::string>> QuestsTable;

private:
    void AddEntry(std::string name, std::string body);
    std::shared_ptr<QuestModel> Read(const std::string& questName, const std::string& body);

    std::unordered_map<std::string, std::size_t> index;
    std::unordered_map<std::string, std::shared_ptr<QuestModel>> deserializedCache;
    std::unordered_set<std::string> unreadable_;  // bodies already found unreadable (logged once)
    std::string source_ = AssetPath;
    std::string loadError_;
    std::shared_ptr<DataNode> storylineRoot;
};
