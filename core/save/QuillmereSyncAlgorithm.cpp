// Registers the version record, so every build reads saves that carry it.
#include "core/save/QuillmereSyncAlgorithm.h"

QM_SERIALIZABLE(QuillmereSyncAlgorithm::VersionInfo, "QuillmereSyncAlgorithm+VersionInfo, Quillmere");

void QuillmereSyncAlgorithm::VersionInfo::Describe(engine::Schema<VersionInfo>& s) {
    s.Field("FormatVersion", &VersionInfo::FormatVersion).Field("SyncVersion", &VersionInfo::SyncVersion);
}
