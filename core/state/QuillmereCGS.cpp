/*
 * Extends the base load of static data with the storyline node, and hands both virtual reads to
 * base templates instantiated with this class, so a save comes back as this concrete type.
 */
#include "core/state/QuillmereCGS.h"

void QuillmereCGS::LoadStaticData() {
    CurrentGameState::LoadStaticData();
    // Runs after the base load, which may have filled the tree: an existing node is kept, and
    // without a root nothing is added.
    if (auto root = StaticDataRoot(); root && !root->GetNode(StorylineNodeName))
        root->AddNode(std::make_shared<DataNode>(StorylineNodeName));
}

std::shared_ptr<CurrentGameState> QuillmereCGS::DeserializeFromFile(const std::string& path,
                                                                    std::shared_ptr<const std::string>* bytesRead) {
    return CurrentGameState::DeserializeFromFile<QuillmereCGS>(path, bytesRead);
}

std::shared_ptr<CurrentGameState> QuillmereCGS::DeserializeFromData(const std::string& data) {
    return CurrentGameState::DeserializeFromData<QuillmereCGS>(data);
}

QM_SERIALIZABLE(QuillmereCGS, "QuillmereCGS, Quillmere");

void QuillmereCGS::Describe(engine::Schema<QuillmereCGS>& s) { s.Base<CurrentGameState>(); }
