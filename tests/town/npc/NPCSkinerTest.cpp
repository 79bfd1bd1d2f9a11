// Dressing a skeleton in its node's skins: list order over a fresh "default", uncovered slots keep what an
// earlier skin attached, and a failing skin is logged while the rest still apply.
#include <gtest/gtest.h>

#include "platform/skeleton/Skeleton.h"
#include "support/TestSupport.h"
#include "town/npc/NPCModel.h"
#include "town/npc/NPCSkiner.h"

namespace {

// Dresses a two-slot skeleton through NPCSkiner and reads back which sprite each slot carries. The
// skins overlap on purpose: "cap" also brings a vest for the body, "robe" has no hat, "crown" has
// only a hat, and "default" leaves the hat slot bare. Dress passes a node with a list of skins to
// SetModel, and Worn looks at the result by slot, 0 for the body and 1 for the hat.
const char* const kSkeleton = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}, {"name": "hat", "bone": "root", "attachment": "hat"}],
  "skins": [
    {"name": "default", "attachments": [{"slot": "body", "name": "body", "type": "region", "sprite": "plain"}]},
    {"name": "robe", "attachments": [{"slot": "body", "name": "body", "type": "region", "sprite": "robe"}]},
    {"name": "cap", "attachments": [{"slot": "hat", "name": "hat", "type": "region", "sprite": "cap"},
                                    {"slot": "body", "name": "body", "type": "region", "sprite": "vest"}]},
    {"name": "crown", "attachments": [{"slot": "hat", "name": "hat", "type": "region", "sprite": "crown"}]}]})";

class NPCSkinerTest : public qmtest::AppTest {
protected:
    NPCSkinerTest() {
        std::string error;
        data_ = engine::skeleton::SkeletonData::FromJson(kSkeleton, error);
        EXPECT_TRUE(data_) << error;
        auto* go = engine::GameObject::Create("Figure");
        *go->AddComponent<engine::SkeletonRenderer>()->skeleton() = engine::Skeleton(data_);
        skiner_ = go->AddComponent<NPCSkiner>();
    }
    // A slot without an attachment reads as an empty string, so a bare slot can be compared like a
    // dressed one.
    std::string Worn(int slot) {
        const auto* a = skiner_->GetSkeleton()->slots()[static_cast<std::size_t>(slot)].attachment;
        return a ? a->sprite : "";
    }
    void Dress(std::vector<std::string> skins) {
        auto node = std::make_shared<NPCModel>("Shaman");
        node->Skins = std::move(skins);
        skiner_->SetModel(node);
    }
    std::shared_ptr<engine::skeleton::SkeletonData> data_;
    NPCSkiner* skiner_;
};

TEST_F(NPCSkinerTest, SkinsApplyInListOrderAndUncoveredSlotsKeepEarlierPieces) {
    // The cap's vest goes on the body first and is then replaced by the robe, while the hat has no
    // later piece to replace it.
    Dress({"cap", "robe"});
    EXPECT_EQ(Worn(0), "robe") << "the later skin wins where it has a piece";
    EXPECT_EQ(Worn(1), "cap") << "robe has no hat: the cap stays";
    skiner_->GetSkeleton()->SetToSetupPose();  // as an animated widget does every frame
    EXPECT_EQ(Worn(0), "robe") << "the outfit outlives the setup pose";
    EXPECT_EQ(Worn(1), "cap");
    Dress({"robe", "crown"});
    EXPECT_EQ(Worn(0), "robe");
    EXPECT_EQ(Worn(1), "crown");
    // An empty list must also take off the crown from before: each dressing starts from "default"
    // again, not from the last outfit.
    Dress({});
    EXPECT_EQ(Worn(0), "plain") << "the setup pose of a fresh default";
    EXPECT_EQ(Worn(1), "");
    EXPECT_EQ(skiner_->GetSkeleton()->skin()->name, "default");
}

TEST_F(NPCSkinerTest, AFailingSkinIsLoggedAndTheRestStillApply) {
    // The unknown skin stands in the middle, so the checks show that the skins before and after it
    // both apply.
    Dress({"cap", "lost", "robe"});
    EXPECT_TRUE(log_.Contains("the skeleton has no skin 'lost'"));
    EXPECT_EQ(Worn(0), "robe");
    EXPECT_EQ(Worn(1), "cap");
    skiner_->SetModel(nullptr);
    EXPECT_EQ(Worn(0), "robe") << "no node changes nothing";
}

TEST_F(NPCSkinerTest, AFigureWhoseNodeIsMissingIsLoggedAndLeftUndressed) {
    // The path is looked up on the first frame, not when it is set, so a frame has to pass before
    // the log is read.
    skiner_->modelPath = "NPC.Townsfolk.Nobody";
    Frames(1);
    EXPECT_TRUE(log_.Contains("NPCSkiner on Figure finds no figure NPC.Townsfolk.Nobody"));
    EXPECT_FALSE(skiner_->Model());
}

}  // namespace
