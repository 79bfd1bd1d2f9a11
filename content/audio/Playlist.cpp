/*
 * Plays a list of sounds one after another, as a state machine around one current voice. Start
 * puts a track on a voice and listens for its finish; OnTrackFinished then moves the state on and
 * picks what follows. With fading, Stop, Next and Prev begin the fade and leave their intent in
 * the state, and the finish event completes the work. Tracks are raw pointers owned elsewhere, and
 * the voice is held by a weak handle that may have died.
 */
#include "content/audio/Playlist.h"

#include <algorithm>

#include "content/audio/SoundObject.h"
#include "core/text/Randomizer.h"

using PlaylistState = AudioManager::Playlist::PlaylistState;

// The finish handler captures this, so it has to come off the voice before the playlist is gone.
AudioManager::Playlist::~Playlist() { Unlisten(); }

bool AudioManager::Playlist::HasTrack(const Sound* s) const {
    return s && std::find(tracks_.begin(), tracks_.end(), s) != tracks_.end();
}

// Once the voice is gone the remembered track stands in, which lets Next and Prev find their
// place.
AudioManager::Sound* AudioManager::Playlist::CurrentTrack() const {
    if (SoundObject* voice = curPlaying_.Reference()) return voice->GetSound();
    return lastTrack_;
}

void AudioManager::Playlist::Listen(SoundObject* voice) {
    Unlisten();
    if (!voice) return;
    listened_ = SoundObjectReference(voice);
    finishConnection_ =
        voice->OnSoundFinished.Add([this](SoundObject* sender, Sound* sound) { OnTrackFinished(sender, sound); });
}

void AudioManager::Playlist::Unlisten() {
    // A freed voice has already dropped its listeners.
    if (SoundObject* voice = listened_.Reference(); voice && finishConnection_)
        voice->OnSoundFinished.Remove(finishConnection_);
    listened_ = {};
    finishConnection_ = {};
}

bool AudioManager::Playlist::Start(Sound* track) {
    if (!track) return false;
    SoundObjectReference ref = track->Play(UseFading, FadingTime);
    // Members change only after a successful start, so on failure the caller can try another track
    // from the same place.
    if (!ref.IsAlive()) return false;
    curPlaying_ = ref;
    lastTrack_ = track;
    Listen(ref.Reference());
    return true;
}

void AudioManager::Playlist::Play() {
    if (state_ == PlaylistState::Paused) {
        // A paused list whose voice has gone falls through and starts from the front.
        if (SoundObject* voice = curPlaying_.Reference()) {
            voice->UnPause();
            state_ = PlaylistState::Playing;
            return;
        }
    }
    if (tracks_.empty()) return;
    if (Shuffling) Shuffle();
    if (Start(tracks_.front())) state_ = PlaylistState::Playing;
}

void AudioManager::Playlist::Stop() {
    SoundObject* voice = curPlaying_.Reference();
    if (voice && UseFading) {
        // Set before the fade starts. The listener stays on, since OnTrackFinished makes the
        // change to Stopped.
        state_ = PlaylistState::WaitingForStop;
        voice->Stop(FadingTime);
    } else if (voice) {
        // Otherwise a finish raised by Stop could pass for the track's natural end and start the
        // next one.
        Unlisten();
        voice->Stop();
        state_ = PlaylistState::Stopped;
    } else {
        state_ = PlaylistState::Stopped;
    }
}

void AudioManager::Playlist::Pause(bool immediate) {
    SoundObject* voice = curPlaying_.Reference();
    if (!voice || state_ != PlaylistState::Playing) return;
    if (immediate)
        voice->PauseImmediate();
    else
        voice->Pause();
    state_ = PlaylistState::Paused;
}

void AudioManager::Playlist::Next() {
    // After a fade OnTrackFinished calls Next again in state ChangingNextTrack, which skips this
    // block and goes on to choose the track.
    if (SoundObject* voice = curPlaying_.Reference(); voice && state_ == PlaylistState::Playing) {
        if (UseFading) {
            state_ = PlaylistState::ChangingNextTrack;
            voice->Stop(FadingTime);  // goes on when the finish arrives
            return;
        }
        Unlisten();
        voice->Stop();
    }
    if (nextTrackToChange_) {
        Sound* wanted = nextTrackToChange_;
        if (Start(wanted)) {
            nextTrackToChange_ = nullptr;
            state_ = PlaylistState::Playing;
            return;
        }
        curPlaying_ = {};
        lastTrack_ = nullptr;
    }
    Sound* current = CurrentTrack();
    if (current && HasTrack(current)) {
        auto it = std::find(tracks_.begin(), tracks_.end(), current);
        // Tracks that fail to start are passed over: going on from A in A, B, C, if B cannot
        // start, C is tried. Past the end, Repeat goes through Play, which shuffles again when
        // Shuffling is set.
        for (++it; it != tracks_.end(); ++it) {
            if (Start(*it)) {
                state_ = PlaylistState::Playing;
                return;
            }
        }
        if (Repeat)
            Play();
        else if (!curPlaying_.IsAlive())
            state_ = PlaylistState::Stopped;  // the last track has ended
        return;
    }
    // A live voice may be on a sound outside the list after ChangePlaylist has swapped the tracks;
    // the new list then starts from its front.
    SoundObject* live = curPlaying_.Reference();
    if (Repeat || (live && !HasTrack(live->GetSound()))) Play();
}

void AudioManager::Playlist::Prev() {
    if (SoundObject* voice = curPlaying_.Reference(); voice && state_ == PlaylistState::Playing) {
        if (UseFading) {
            state_ = PlaylistState::ChangingPrevTrack;
            voice->Stop(FadingTime);
            return;
        }
        Unlisten();
        voice->Stop();
    }
    Sound* current = CurrentTrack();
    if (!current || !HasTrack(current)) return;
    auto it = std::find(tracks_.begin(), tracks_.end(), current);
    // Walks back towards the front and does not wrap round, even with Repeat set.
    while (it != tracks_.begin()) {
        --it;
        if (Start(*it)) {
            state_ = PlaylistState::Playing;
            return;
        }
    }
    if (!curPlaying_.IsAlive()) state_ = PlaylistState::Stopped;
}

void AudioManager::Playlist::ChangeTrack(Sound* next) {
    SoundObject* voice = curPlaying_.Reference();
    if (!HasTrack(next) || (voice && voice->GetSound() == next)) return;
    nextTrackToChange_ = next;
    Next();
}

void AudioManager::Playlist::ChangePlaylist(const Playlist& list) {
    // UseFading and FadingTime are not copied, so the caller's values stay in force for fading out
    // the old track.
    if (&list != this) {
        Name = list.Name;
        tracks_ = list.tracks_;
        Repeat = list.Repeat;
        Shuffling = list.Shuffling;
    }
    if (state_ == PlaylistState::Stopped)
        Play();
    else
        Next();
}

// An empty list counts as contained.
bool AudioManager::Playlist::ContainsPlaylist(const Playlist& list) const {
    return std::all_of(list.tracks_.begin(), list.tracks_.end(), [this](const Sound* s) { return HasTrack(s); });
}

bool AudioManager::Playlist::IsPlaying(const Playlist& list) const {
    SoundObject* voice = curPlaying_.Reference();
    return voice && list.HasTrack(voice->GetSound());
}

void AudioManager::Playlist::Shuffle() {
    const int n = static_cast<int>(tracks_.size());
    std::vector<Sound*> order;
    order.reserve(tracks_.size());
    while (static_cast<int>(order.size()) < n) {
        Sound* s = tracks_[static_cast<std::size_t>(Randomizer::GetRandValue(0, n))];
        if (std::find(order.begin(), order.end(), s) == order.end()) order.push_back(s);
    }
    tracks_ = std::move(order);
}

void AudioManager::Playlist::OnTrackFinished(SoundObject* sender, Sound* sound) {
    Unlisten();
    SoundObject* voice = curPlaying_.Reference();
    // The finished track may no longer be in tracks_ after ChangePlaylist, so a match with the
    // current voice's sound is accepted too.
    if (!HasTrack(sound) && !(voice && voice->GetSound() == sound)) return;
    lastTrack_ = sound;  // Next and Prev go on from the track that finished
    switch (state_) {
        case PlaylistState::Playing:
            // Has to come before Next, which in state Playing would try to stop the ended voice
            // while its handle is alive.
            state_ = PlaylistState::Stopped;
            Next();
            break;
        case PlaylistState::ChangingNextTrack:
            Next();
            break;
        case PlaylistState::WaitingForStop:
            state_ = PlaylistState::Stopped;
            curPlaying_ = {};
            break;
        case PlaylistState::ChangingPrevTrack:
            Prev();
            break;
        default:
            break;
    }
}

void AudioManager::Playlist::CleanUp() {
    // Comes first so that destroying the voice cannot start another track.
    Unlisten();
    if (SoundObject* voice = curPlaying_.Reference()) {
        voice->ForgetSound();
        voice->DestroySound(false);
    }
    curPlaying_ = {};
    lastTrack_ = nextTrackToChange_ = nullptr;
    tracks_.clear();
}
