/*
 * Finds the picture files that belong to the profile's avatar records and answers two questions
 * through PlayerHooks: where the level-up picture is, and whether the pictures have to be rendered
 * again. Both hooks look up a record in the player's profile and then ask it for its file.
 */
#include "AvatarImageData.h"

#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"

std::string AvatarImageData::Path() const { return engine::Paths::PersistentDataPath() + "/" + FileName() + ".png"; }

bool AvatarImageData::IsFileExists() const {
    const std::string full = Path();
    return engine::files::Exists(full) && !engine::files::IsDirectory(full);
}

namespace {
[[maybe_unused]] const bool avatarImageDataInstalled = [] {
    // There are three answers: no value without a player or a record, an empty string when the
    // record is there but its file is not, and otherwise the path.
    PlayerHooks::levelUpPicturePath = []() -> std::optional<std::string> {
        if (!PlayerController::IsExists()) return std::nullopt;
        const auto record = PlayerController::Instance()->PlayerInfo()->GetDynamicModelData<AvatarImageLevelUpData>(
            AvatarImageLevelUpData::DataTypeName);
        if (!record) return std::nullopt;
        return record->IsFileExists() ? record->Path() : std::string();
    };
    // A missing main or small picture is rendered again; so are the pictures of older saves, whose files had
    // other names.
    PlayerHooks::avatarsShouldBeUpdated = [] {
        if (!PlayerController::IsExists()) return false;
        const auto& info = PlayerController::Instance()->PlayerInfo();
        const auto large = info->GetDynamicModelData<AvatarImageData>(AvatarImageData::DataTypeName);
        // The two pictures are treated differently: a missing main record alone is no reason to
        // render, but a missing small record is. With no records at all the answer is therefore
        // true.
        if (large && !large->IsFileExists()) return true;
        const auto small = info->GetDynamicModelData<AvatarImageSmallData>(AvatarImageSmallData::DataTypeName);
        return !small || !small->IsFileExists();
    };
    return true;
}();
}  // namespace

QM_SERIALIZABLE(AvatarImageData, "AvatarImageData, Quillmere");
QM_SERIALIZABLE(AvatarImageSmallData, "AvatarImageSmallData, Quillmere");
QM_SERIALIZABLE(AvatarImageLevelUpData, "AvatarImageLevelUpData, Quillmere");
QM_SERIALIZABLE(AvatarImageShareData, "AvatarImageShareData, Quillmere");

// Only the size is described. The file name comes from the class, and Path asks for the data
// folder at each call.
void AvatarImageData::Describe(engine::Schema<AvatarImageData>& s) {
    s.Field("ImageWidth", &AvatarImageData::ImageWidth).Field("ImageHeight", &AvatarImageData::ImageHeight);
}

void AvatarImageSmallData::Describe(engine::Schema<AvatarImageSmallData>& s) { s.Base<AvatarImageData>(); }

void AvatarImageLevelUpData::Describe(engine::Schema<AvatarImageLevelUpData>& s) { s.Base<AvatarImageData>(); }

void AvatarImageShareData::Describe(engine::Schema<AvatarImageShareData>& s) { s.Base<AvatarImageData>(); }
