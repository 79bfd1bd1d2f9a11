#pragma once
// The music side of a scene change, as the scene manager sees it. The audio manager (content/) installs
// itself while it lives; with none installed the scene manager changes scenes in silence.
#include "platform/base/Object.h"
#include "platform/base/Ref.h"

class ILevelMusic {
public:
    virtual ~ILevelMusic() = default;
    // Before a level is left: stop the music unless the next level's playlist is covered by it.
    virtual void PreparePlaylistForNextLevel(int nextLevelId, bool useFading, float fadingTime) = 0;
    // Once the new level is shown: start its playlist.
    virtual void SwitchPlaylistToCurrentLevel(int levelID, bool useFading, float fadingTime) = 0;

    // Null once the installed music's `owner` is gone, even when nobody uninstalled it.
    static ILevelMusic* Current() { return owner_ ? current_ : nullptr; }
    static void Install(ILevelMusic* music, engine::Object* owner) {
        current_ = music;
        owner_ = owner;
    }
    // Clears only when `music` is the one installed.
    static void Uninstall(ILevelMusic* music) {
        if (current_ != music) return;
        current_ = nullptr;
        owner_.Reset();
    }

private:
    static inline ILevelMusic* current_ = nullptr;
    static inline engine::Ref<engine::Object> owner_;
};
