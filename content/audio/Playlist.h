#pragma once
// The music player: tracks of the manager's groups played one after another on the voice pool. It hears
// the finish of every track it starts and goes on from the finished one.
#include <memory>
#include <string>
#include <vector>

#include "content/audio/AudioManager.h"
#include "content/audio/SoundObjectReference.h"

class AudioManager::Playlist {
public:
    enum class PlaylistState : std::int32_t {
        None = 0,
        Playing = 1,
        Paused = 2,
        Stopped = 3,
        WaitingForStop = 4,
        ChangingNextTrack = 5,
        ChangingPrevTrack = 6
    };
    using Sound = AudioManager::Sound;

    Playlist() = default;
    ~Playlist();
    Playlist(const Playlist&) = delete;
    Playlist& operator=(const Playlist&) = delete;

    std::string Name;
    bool UseFading = true;
    float FadingTime = 2;  // seconds
    bool Repeat = true;
    bool Shuffling = false;

    std::vector<Sound*>& Tracks() { return tracks_; }
    const std::vector<Sound*>& Tracks() const { return tracks_; }
    PlaylistState State() const { return state_; }
    const SoundObjectReference& CurPlaying() const { return curPlaying_; }

    void Play();
    void Stop();
    void Pause() { Pause(false); }
    void Pause(bool immediate);
    void Next();
    void Prev();
    void ChangeTrack(Sound* next);
    // Takes the name, tracks and play mode of `list`, then starts (when stopped) or moves on.
    void ChangePlaylist(const Playlist& list);
    // Every track of `list` is one of ours (true for an empty list).
    bool ContainsPlaylist(const Playlist& list) const;
    // The current voice plays a track of `list`.
    bool IsPlaying(const Playlist& list) const;
    void Shuffle();
    void AddPlaylist(const Playlist&) {}
    // The manager is going: the current voice is told so and freed; the tracks are cleared.
    void CleanUp();

private:
    bool HasTrack(const Sound* s) const;
    // Starts `track` as the current one and listens to its finish; false when it did not start.
    bool Start(Sound* track);
    void Listen(SoundObject* voice);
    void Unlisten();
    void OnTrackFinished(SoundObject* sender, Sound* sound);
    // The sound the playlist is at: the live voice's, else the last track that finished.
    Sound* CurrentTrack() const;

    std::vector<Sound*> tracks_;
    Sound* nextTrackToChange_ = nullptr;
    PlaylistState state_ = PlaylistState::Stopped;
    SoundObjectReference curPlaying_;
    Sound* lastTrack_ = nullptr;  // what curPlaying_ played, kept after its voice is freed
    SoundObjectReference listened_;
    engine::Connection finishConnection_{};
};
