// The avatar pictures in the running game: a fresh player's choice through the selector's touch feed renders
// the four pictures at their recorded sizes; the next start renders nothing and puts the small picture into the
// local game server's blob store.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "platform/image/Png.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"
#include "town/avatar/AvatarImageData.h"

using namespace hosttest;

namespace {

// A picture's file name with the size saved for it; a size of -1 means the save has no record of
// that picture.
struct Recorded {
    std::string file;
    int width = -1, height = -1;
};

// Takes name and size from the saved record of type T. Without a record the name comes from a
// default-built T and the sizes stay -1, so the caller can still name the picture in a failure.
template <class T>
Recorded RecordOf(PlayerInfoModel& info) {
    const auto r = info.GetDynamicModelData<T>(T::DataTypeName);
    return r ? Recorded{r->FileName() + ".png", r->ImageWidth, r->ImageHeight} : Recorded{T().FileName() + ".png"};
}

// Returns the records in a fixed order, or an empty list when the save gives no player info;
// callers must check the size before looping.
std::vector<Recorded> SavedRecords(const std::string& dir) {
    std::vector<Recorded> out;
    WithSave(dir + "/Saves/game.sav", [&](QuillmereCGS& state) {
        const auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        if (!info) return false;
        out = {RecordOf<AvatarImageData>(*info), RecordOf<AvatarImageSmallData>(*info),
               RecordOf<AvatarImageShareData>(*info), RecordOf<AvatarImageLevelUpData>(*info)};
        return true;
    });
    return out;
}

// Counts blobs at any depth by their stored name, in which the dot is percent-encoded as %2E. A
// folder that does not exist sets the error code and gives 0 instead of throwing.
int AvatarBlobs(const std::string& dir) {
    int n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir + "/LocalServices/Blobs", ec))
        n += e.path().filename() == "avatar%2Epng.blob";
    return n;
}

TEST(HostAvatar, AFreshPlayersChoiceRendersTheFourPicturesAndTheNextStartUploadsTheSmallOne) {
    qmtest::TempDir data;
    const std::vector<std::string> args{"--data-dir", data.path(), "--autoplay", "--town-only",
                                        "--fast",     "--seconds", "20"};
    const HostRun first = RunHost(args);
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    const std::string log = LogSince(data.path(), "");
    EXPECT_TRUE(Has(log, "Autoplay: avatar chosen")) << log;
    EXPECT_TRUE(Has(log, "Avatar studio: made avatar.png")) << log;
    EXPECT_TRUE(Has(log, "Avatar selector: the pictures are made; the window closes"));
    const auto records = SavedRecords(data.path());
    // An empty list would skip the loop below and pass without checking a picture.
    ASSERT_EQ(records.size(), 4u);
    for (const auto& r : records) {
        const auto img = engine::image::LoadPng(data / r.file);
        ASSERT_TRUE(img.has_value()) << r.file;
        // Rules out the -1 of a missing record before the sizes are compared with the decoded
        // file.
        EXPECT_GT(r.width, 0) << r.file << " has its record";
        EXPECT_EQ(img->width, r.width) << r.file;
        EXPECT_EQ(img->height, r.height) << r.file;
    }
    EXPECT_EQ(AvatarBlobs(data.path()), 0) << "no small picture existed at the first start";

    // Same arguments and same data folder: the second start has to find the choice and the
    // pictures the first one left.
    const HostRun second = RunHost(args);
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    // Only what was logged after the first run counts here, as the first run's own lines would
    // break the two checks that follow.
    const std::string later = LogSince(data.path(), log);
    EXPECT_FALSE(Has(later, "Avatar studio: made")) << "the pictures are there";
    EXPECT_FALSE(Has(later, "Autoplay: avatar chosen")) << "the choice is saved";
    EXPECT_EQ(AvatarBlobs(data.path()), 1) << later;
}

}  // namespace
