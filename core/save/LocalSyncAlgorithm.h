#pragma once
// The sync of a build without cloud storage: the local save is the only copy, so there is nothing to
// compare or upload and the sync completes at once with success.
#include "core/save/SyncAlgorithm.h"

class LocalSyncAlgorithm : public SyncAlgorithm {
public:
    void Sync() override;
};
