#pragma once
// The music side of a scene change, as the scene manager sees it. The audio manager (content/) installs
// itself while it lives; with none installed the scene manager changes scenes in silence.

class ILevelMusic {
public:
    virtual ~ILevelMusic() = default;
    // Before a level is left: stop the music unless the next level's playlist is covered by it.
    virtual void PreparePlaylistForNextLevel(int nextLevelId, bool useFading, float fadingTime) = 0;
    // Once the new level is shown: start its playlist.
    virtual void SwitchPlaylistToCurrentLevel(int levelID, bool useFading, float fadingTime) = 0;

    static ILevelMusic* Current() { return current_; }
    static void Install(ILevelMusic* music) { current_ = music; }
    // Clears only when `music` is the one installed.
    static void Uninstall(ILevelMusic* music) {
        if (current_ == music) current_ = nullptr;
    }

private:
    static inline ILevelMusic* current_ = nullptr;
};
