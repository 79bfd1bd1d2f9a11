#pragma once
// Owner of the local save file and its backups, and the entry to the cloud sync.
#include "ICoreManager.h"
#include "platform/base/Event.h"

class PlayersManager : public ICoreManager {
public:
    static inline engine::Event<> OnSaveWasLoaded;
    bool Init() override { return true; }
    // Writes the save file; a save from pause or quit writes no intermediate backup.
    virtual bool Save(bool fromPause);
    // Hands the file writing to the save writer thread.
    virtual void SaveAsync();
};
