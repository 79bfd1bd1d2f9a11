#pragma once
// The product's game state: adds the empty "Storyline" node to the static tree (quests read on demand hang
// there while they are prepared) and carries the save format version.
#include <memory>
#include <string>

#include "core/state/CurrentGameState.h"

class QuillmereCGS : public CurrentGameState {
public:
    static inline const int Version = 5;
    static inline const std::string StorylineNodeName = "Storyline";

    using CurrentGameState::DeserializeFromData;
    using CurrentGameState::DeserializeFromFile;

    void LoadStaticData() override;
    std::shared_ptr<CurrentGameState> DeserializeFromFile(
        const std::string& path, std::shared_ptr<const std::string>* bytesRead = nullptr) override;
    std::shared_ptr<CurrentGameState> DeserializeFromData(const std::string& data) override;

    static void Describe(engine::Schema<QuillmereCGS>& s);
};
