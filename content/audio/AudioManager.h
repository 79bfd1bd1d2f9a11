#pragma once
// Every sound effect and music track plays through the audio manager: sounds are named entries of named
// groups, played on a fixed pool of voices (SoundObject) with the player's volumes and switches, and reached
// afterwards through weak handles. Music runs as one current playlist (Playlist.h) switched per level.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/audio/SoundObjectReference.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "core/startup/ICoreManager.h"
#include "core/startup/ILevelMusic.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/serial/Serial.h"

class PlaylistContainer;
class SoundObject;
class SceneToPlaylistLinker;

class AudioManager : public SceneBehaviourEx, public ICoreManager, public ILevelMusic {
public:
    enum class SoundType : std::int32_t { Music = 0, SoundFX = 1 };
    enum class SoundState : std::int32_t { None = 0, FadeIn = 1, Playing = 2, Paused = 3, FadeOut = 4 };
    class Playlist;

    class Sound {
    public:
        Sound() = default;
        Sound(std::string name, SoundType type) : name(std::move(name)), soundType(type) {}

        std::string name = "NewSound";
        SoundType soundType = SoundType::SoundFX;
        std::shared_ptr<const engine::AudioClip> clip;  // loaded on first play or preload
        std::string path;                               // the clip's resource path
        bool loop = false;
        bool singleton = false;  // no second copy starts while one plays
        bool preloaded = false;  // loaded when the manager starts
        bool immortal = false;   // kept loaded when nothing plays it
        std::vector<engine::Ref<SoundObject>> playingSources;

        // An empty handle when it cannot start (singleton playing, clip missing, no free voice).
        SoundObjectReference Play(bool fade, float fadeTime);
        // Loads the clip when it is not loaded; false (logged) when it does not load.
        bool Preload();
        void CleanUp();
        bool isAnyPlaying() const;
        void PauseAll();
        float Volume() const { return _volume; }
        void SetVolume(float v);
        bool Muted() const { return _muted; }
        void SetMuted(bool m);
        int CompareTo(const Sound& other) const { return name.compare(other.name); }
        // The voices are told their manager is gone: they keep playing but drop the sound.
        void Forget();

        static void Describe(engine::Schema<Sound>& s);

    private:
        float _volume = 1;
        bool _muted = false;
        int startedFrame_ = -1;                  // the frame of the last voice started
        engine::Ref<SoundObject> startedVoice_;  // that voice
    };
    using SoundPtr = std::shared_ptr<Sound>;

    class SoundGroup {
    public:
        std::string name = "NewGroup";
        std::vector<SoundPtr> sounds;

        void AddSound(SoundPtr snd) { sounds.push_back(std::move(snd)); }
        // The first sound of that name, or null.
        Sound* GetSound(const std::string& soundName) const;
        bool isAnyPlaying() const;
        void CleanUp();
        void SetVolume(SoundType stype, float volume);
        void Mute(SoundType stype, bool mute);
        std::vector<SoundPtr> GetSortedSoundsByName() const;
        // Playlist builders: the group's sounds (of one type) in order, or in random order.
        std::shared_ptr<Playlist> CreatePlaylist(SoundType stype) const;
        std::shared_ptr<Playlist> CreatePlaylist() const;
        std::shared_ptr<Playlist> CreateRandomPlaylist(SoundType stype) const;
        std::shared_ptr<Playlist> CreateRandomPlaylist() const;

        static void Describe(engine::Schema<SoundGroup>& s);
    };

    AudioManager();
    ~AudioManager() override;

    // The player's switches and volumes as the options record keeps them; installed by that record.
    struct PlayerOptions {
        bool musicEnabled = true;
        bool soundEnabled = true;
        float musicVolume = 1;
        float soundVolume = 1;
    };
    using OptionsReader = PlayerOptions (*)();
    static inline OptionsReader ReadOptions = nullptr;

    static inline engine::Event<> OnSoundVolumeChanged;
    static inline engine::Event<> OnMusicVolumeChanged;

    std::vector<SoundGroup> soundGroups;
    bool musicEnabled = true;
    bool soundEnabled = true;
    float musicVolume = 1;
    float soundVolume = 1;
    // The mix's levels of music and of effects under the player's volumes (set by the template): headroom,
    // so that music and effects together stay under the master limiter, which is only a safety.
    float musicLevel = 1;
    float soundLevel = 1;
    // What a voice of that type is played at: its level times the player's volume.
    float VoiceVolume(SoundType type) const {
        return type == SoundType::Music ? musicLevel * musicVolume : soundLevel * soundVolume;
    }

    // The live manager, or null.
    static AudioManager* Instance() { return instance_.Get(); }

    bool Init() override;

    bool MusicEnabled() const { return musicEnabled; }
    void SetMusicEnabled(bool v);
    bool SoundEnabled() const { return soundEnabled; }
    void SetSoundEnabled(bool v);
    float MusicVolume() const { return musicVolume; }
    void SetMusicVolume(float v);
    float SoundVolume() const { return soundVolume; }
    void SetSoundVolume(float v);

    SoundGroup* GetGroup(const std::string& name);
    Sound* GetSound(const std::string& groupName, const std::string& soundName);
    SoundObjectReference PlaySoundInGroup(const std::string& groupName, const std::string& soundName, bool fade,
                                          float fadeTime);
    SoundObjectReference PlaySoundInGroup(const std::string& groupName, const std::string& soundName) {
        return PlaySoundInGroup(groupName, soundName, false, 0);
    }
    void PlaySoundInGroupNextFrame(const std::string& groupName, const std::string& soundName);
    // Pauses the current track under `snd`; with `resumePreviousMusic` the track restarts when `snd` ends.
    SoundObjectReference PlayMusicInterruptive(Sound* snd, bool fade, float fadeTime, float pauseFadeTime,
                                               bool resumePreviousMusic);
    // Loads the clips that the loaded scene's SoundsPreloader lists.
    void Preload();
    // Frees finished effects and forgets clips nothing plays (except immortal ones).
    void CleanUp();
    std::map<std::string, std::vector<std::string>> GetNames() const;

    Playlist* CurrentPlayList() const { return currentPlayList.get(); }
    void SetCurrentPlayList(std::shared_ptr<Playlist> list) { currentPlayList = std::move(list); }
    PlaylistContainer* Playlists() const { return playlistContainer_.Get(); }
    SceneToPlaylistLinker* PlaylistsLinker() const { return playlistsLinker_.Get(); }
    void PreparePlaylistForNextLevel(int nextLevelId, bool useFading, float fadingTime) override;
    void SwitchPlaylistToCurrentLevel(int levelID, bool useFading, float fadingTime) override;

    static void Describe(engine::Schema<AudioManager>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    Playlist* LevelPlaylist(int levelId) const;
    void OnLevelLoaded() { Preload(); }

    std::shared_ptr<Playlist> currentPlayList;
    engine::Ref<PlaylistContainer> playlistContainer_;
    engine::Ref<SceneToPlaylistLinker> playlistsLinker_;
    bool listening_ = false;
    static inline engine::Ref<AudioManager> instance_;
};
