/*
 * Plays named sounds on pooled voices and keeps their volume and mute state in step with the
 * player's options. A request goes from the manager to a group and on to a Sound, which loads its
 * clip, takes a voice and returns a weak handle. A Sound remembers the voices it started, but a
 * voice can move on to another sound, so GetSound is compared before the voice is used. Level
 * changes stop, resume or swap the current playlist. Init creates the first playlist and the voice
 * pool that all this relies on.
 */
#include "content/audio/AudioManager.h"

#include <algorithm>

#include "content/audio/Playlist.h"
#include "content/audio/PlaylistContainer.h"
#include "content/audio/SoundObject.h"
#include "content/audio/SoundsPreloader.h"
#include "content/bundles/BasaltLoadableResources.h"
#include "core/startup/LevelsManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/scenes/Time.h"
#include "platform/tween/TweenEngine.h"

using Sound = AudioManager::Sound;
using SoundGroup = AudioManager::SoundGroup;

// ---- Sound

bool Sound::Preload() {
    if (clip) return true;
    clip = BasaltLoadableResources::Load<engine::AudioClip>(path);
    if (!clip) engine::Debug::LogError("Failed to load " + path);
    return clip != nullptr;
}

SoundObjectReference Sound::Play(bool fade, float fadeTime) {
    // A singleton is refused before the same-frame test, so repeating one that already sounds
    // gives an empty handle, not the shared voice.
    if (singleton && isAnyPlaying()) return {};
    // The same one-shot effect asked for twice in one frame (two drops landing together) would sound as one at
    // twice the level: the second asking shares the first voice.
    const int frame = engine::Time::frameCount();
    // With a voice started in frame 120, a second call in frame 120 returns that voice, with the
    // first call's fade, and a call in frame 121 starts another. Loops and music do not share. The
    // GetSound test covers a voice that has been given to another sound in the meantime.
    if (soundType == SoundType::SoundFX && !loop && frame == startedFrame_)
        if (SoundObject* started = startedVoice_.Get(); started && started->GetSound() == this)
            return SoundObjectReference(started);
    // Nothing is recorded until both the clip and a voice are there, so a failed start leaves
    // playingSources and the same-frame memory as they were.
    if (!Preload()) return {};
    SoundObject* voice = SoundObject::GetSoundObject(name);
    if (!voice) return {};
    startedFrame_ = frame;
    startedVoice_ = voice;
    playingSources.emplace_back(voice);
    voice->Init(this, fade, fadeTime);
    return SoundObjectReference(voice);
}

void Sound::CleanUp() {
    // A voice freed without callbacks may already play something else.
    std::erase_if(playingSources, [this](const engine::Ref<SoundObject>& r) { return !r || r->GetSound() != this; });
    // Voices are freed here for effects only. A music voice stays listed even when it is not
    // playing, so a paused track keeps its clip.
    if (soundType == SoundType::SoundFX) {
        // Loops over a copy, since destroying a voice may change playingSources.
        auto voices = playingSources;
        for (auto& r : voices) {
            SoundObject* voice = r.Get();
            if (voice && voice->GetSound() == this && (!voice->Source() || !voice->Source()->isPlaying()))
                voice->DestroySound(true);
        }
        std::erase_if(playingSources,
                      [this](const engine::Ref<SoundObject>& r) { return !r || r->GetSound() != this; });
    }
    // Gives up this sound's share of the clip; the next Play or Preload loads it again from path.
    if (playingSources.empty() && !immortal) clip.reset();
}

bool Sound::isAnyPlaying() const {
    return std::any_of(playingSources.begin(), playingSources.end(), [this](const engine::Ref<SoundObject>& r) {
        return r && r->GetSound() == this && r->Source() && r->Source()->isPlaying();
    });
}

void Sound::PauseAll() {
    for (auto& r : playingSources)
        if (r && r->GetSound() == this && r->Source() && r->Source()->isPlaying()) r->Source()->Pause();
}

void Sound::SetVolume(float v) {
    if (v == _volume) return;
    for (auto& r : playingSources) {
        if (!r || r->GetSound() != this || !r->Source()) continue;
        r->Source()->SetVolume(v);
        r->toVolume = v;
    }
    _volume = v;
}

void Sound::SetMuted(bool m) {
    if (m == _muted) return;
    for (auto& r : playingSources)
        if (r && r->GetSound() == this && r->Source()) r->Source()->SetMute(m);
    _muted = m;
}

void Sound::Forget() {
    // A voice that has moved on to another sound is left alone, as forgetting would hit that sound
    // instead.
    for (auto& r : playingSources)
        if (r && r->GetSound() == this) r->ForgetSound();
    playingSources.clear();
    clip.reset();
}

// ---- SoundGroup

Sound* SoundGroup::GetSound(const std::string& soundName) const {
    for (auto& s : sounds)
        if (s && s->name == soundName) return s.get();
    return nullptr;
}

bool SoundGroup::isAnyPlaying() const {
    return std::any_of(sounds.begin(), sounds.end(), [](const SoundPtr& s) { return s && s->isAnyPlaying(); });
}

void SoundGroup::CleanUp() {
    for (auto& s : sounds)
        if (s) s->CleanUp();
}

void SoundGroup::SetVolume(SoundType stype, float volume) {
    for (auto& s : sounds)
        if (s && s->soundType == stype) s->SetVolume(volume);
}

void SoundGroup::Mute(SoundType stype, bool mute) {
    for (auto& s : sounds)
        if (s && s->soundType == stype) s->SetMuted(mute);
}

std::vector<AudioManager::SoundPtr> SoundGroup::GetSortedSoundsByName() const {
    std::vector<SoundPtr> sorted;
    for (auto& s : sounds)
        if (s) sorted.push_back(s);
    // Sorts a separate list of shared pointers, so the group's own order, which playlists follow,
    // is unchanged. Equal names keep their relative order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SoundPtr& a, const SoundPtr& b) { return a->CompareTo(*b) < 0; });
    return sorted;
}

namespace {
// A null type takes all the sounds. The playlist gets raw pointers and does not keep the sounds
// alive, so it must not be used after they are gone.
std::shared_ptr<AudioManager::Playlist> Build(const SoundGroup& g, const AudioManager::SoundType* type, bool random) {
    auto list = std::make_shared<AudioManager::Playlist>();
    for (auto& s : g.sounds)
        if (s && (!type || s->soundType == *type)) list->Tracks().push_back(s.get());
    if (random) list->Shuffle();
    return list;
}
}  // namespace

std::shared_ptr<AudioManager::Playlist> SoundGroup::CreatePlaylist(SoundType stype) const {
    return Build(*this, &stype, false);
}
std::shared_ptr<AudioManager::Playlist> SoundGroup::CreatePlaylist() const { return Build(*this, nullptr, false); }
std::shared_ptr<AudioManager::Playlist> SoundGroup::CreateRandomPlaylist(SoundType stype) const {
    return Build(*this, &stype, true);
}
std::shared_ptr<AudioManager::Playlist> SoundGroup::CreateRandomPlaylist() const { return Build(*this, nullptr, true); }

// ---- AudioManager

AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

void AudioManager::OnCreate() {
    SceneBehaviourEx::OnCreate();
    instance_ = this;
}

bool AudioManager::Init() {
    // Outside play mode nothing is set up, neither options nor playlist, pool or listener, yet the
    // call counts as a success.
    if (!engine::Application::isPlaying()) return true;
    if (ReadOptions) {
        const PlayerOptions o = ReadOptions();
        musicEnabled = o.musicEnabled;
        musicVolume = o.musicVolume;
        soundEnabled = o.soundEnabled;
        soundVolume = o.soundVolume;
    }
    // The sounds start out agreeing with the switches, so that the first change reaches the voices.
    for (auto& g : soundGroups) {
        for (auto& s : g.sounds) {
            if (!s) continue;
            const bool music = s->soundType == SoundType::Music;
            // With a musicLevel of 0.5 and a musicVolume of 0.8, music sounds are set to 0.4. The
            // level is applied here, so callers pass the player's plain volume to the setters.
            s->SetVolume(VoiceVolume(s->soundType));
            s->SetMuted(music ? !musicEnabled : !soundEnabled);
        }
    }
    currentPlayList = std::make_shared<Playlist>();
    for (auto& g : soundGroups)
        for (auto& s : g.sounds)
            if (s && s->preloaded) s->Preload();
    // Both components are optional; LevelPlaylist returns null while either is missing.
    playlistContainer_ = gameObject()->GetComponent<PlaylistContainer>();
    if (auto* c = playlistContainer_.Get()) c->Init(this);
    playlistsLinker_ = gameObject()->GetComponent<SceneToPlaylistLinker>();

    // Looks on this object, in the loaded scenes and in the persistent scene, and adds a listener
    // only if none is found, so an existing one is not doubled.
    bool hasListener = gameObject()->GetComponent<engine::AudioListener>() != nullptr;
    if (auto* app = engine::Application::Current(); app && !hasListener) {
        for (engine::Scene* scene : app->loadedScenes()) {
            for (auto& root : scene->roots())
                if (root->GetComponentInChildren<engine::AudioListener>(true)) hasListener = true;
        }
        if (auto* p = app->persistentScene())
            for (auto& root : p->roots())
                if (root->GetComponentInChildren<engine::AudioListener>(true)) hasListener = true;
    }
    if (!hasListener) gameObject()->AddComponent<engine::AudioListener>();

    SoundObject::InitPool(engine::AudioSettings::GetConfiguration().numRealVoices, transform());
    engine::AudioMixer::Instance().EnsureDriver();
    // Keeps a second Init from registering the handler twice; OnDestroyed relies on the same flag
    // to remove it.
    if (!listening_) {
        LevelsManager::OnLevelLoaded.Add(this, &AudioManager::OnLevelLoaded);
        listening_ = true;
    }
    ILevelMusic::Install(this, this);
    return true;
}

void AudioManager::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    if (listening_) LevelsManager::OnLevelLoaded.Remove(this, &AudioManager::OnLevelLoaded);
    listening_ = false;
    for (auto& g : soundGroups)
        for (auto& s : g.sounds)
            if (s) s->Forget();
    // The playlist points at sounds owned by soundGroups and may have other holders, so its tracks
    // are cleared while those sounds still exist.
    if (currentPlayList) currentPlayList->CleanUp();
    ILevelMusic::Uninstall(this);
    // A newer manager may have replaced this one in instance_, and then it stays.
    if (instance_.Get() == this) instance_.Reset();
}

void AudioManager::SetMusicEnabled(bool v) {
    if (v == musicEnabled) return;
    musicEnabled = v;
    // Muting leaves the voices running, so a track switched back on is heard further along, not
    // from its start.
    for (auto& g : soundGroups) g.Mute(SoundType::Music, !v);
}

void AudioManager::SetSoundEnabled(bool v) {
    if (v == soundEnabled) return;
    soundEnabled = v;
    for (auto& g : soundGroups) g.Mute(SoundType::SoundFX, !v);
}

void AudioManager::SetMusicVolume(float v) {
    if (v == musicVolume) return;
    musicVolume = v;
    for (auto& g : soundGroups) g.SetVolume(SoundType::Music, VoiceVolume(SoundType::Music));
    // Raised after the sounds have the new volume, and not at all when the value is unchanged.
    OnMusicVolumeChanged.Raise();
}

void AudioManager::SetSoundVolume(float v) {
    if (v == soundVolume) return;
    soundVolume = v;
    for (auto& g : soundGroups) g.SetVolume(SoundType::SoundFX, VoiceVolume(SoundType::SoundFX));
    OnSoundVolumeChanged.Raise();
}

// The first group wins when names repeat. The pointer leads into the soundGroups vector, so adding
// or removing groups can invalidate it.
AudioManager::SoundGroup* AudioManager::GetGroup(const std::string& name) {
    for (auto& g : soundGroups)
        if (g.name == name) return &g;
    return nullptr;
}

Sound* AudioManager::GetSound(const std::string& groupName, const std::string& soundName) {
    SoundGroup* g = GetGroup(groupName);
    return g ? g->GetSound(soundName) : nullptr;
}

SoundObjectReference AudioManager::PlaySoundInGroup(const std::string& groupName, const std::string& soundName,
                                                    bool fade, float fadeTime) {
    SoundGroup* g = GetGroup(groupName);
    // An unknown group is passed over silently, while an unknown sound in a known group is logged.
    if (!g) return {};
    Sound* s = g->GetSound(soundName);
    if (!s) {
        engine::Debug::LogError("Failed to play " + groupName + " " + soundName);
        return {};
    }
    return s->Play(fade, fadeTime);
}

void AudioManager::PlaySoundInGroupNextFrame(const std::string& groupName, const std::string& soundName) {
    engine::Ref<AudioManager> self(this);
    engine::TweenEngine::delayedCall(
        gameObject(),
        [self, groupName, soundName] {
            // The manager may be gone by the time this runs, hence the weak reference and the
            // copied names.
            if (self) self->PlaySoundInGroup(groupName, soundName);
        },
        1);
}

SoundObjectReference AudioManager::PlayMusicInterruptive(Sound* snd, bool fade, float fadeTime, float pauseFadeTime,
                                                         bool resumePreviousMusic) {
    if (currentPlayList)
        if (SoundObject* track = currentPlayList->CurPlaying().Reference()) track->Pause(pauseFadeTime);
    SoundObjectReference accent = snd ? snd->Play(fade, fadeTime) : SoundObjectReference{};
    // The level-ending action lives until the accent ends or the level ends, whichever comes first.
    auto levelEnding = std::make_shared<engine::Connection>();
    *levelEnding = LevelsManager::OnLevelStartEnding.Add([accent, fade, fadeTime, levelEnding] {
        // The handler removes itself first, so it acts once at most. The connection sits in a
        // shared box because its value is known only after Add returns, yet both this handler and
        // the finish handler need it.
        LevelsManager::OnLevelStartEnding.Remove(*levelEnding);
        if (SoundObject* voice = accent.Reference()) {
            if (fade)
                voice->Stop(fadeTime);
            else
                voice->Stop();
        }
    });
    SoundObject* voice = accent.Reference();
    if (!voice) {
        // No accent started, so there is nothing to stop at the level's end and the handler is
        // taken back at once.
        LevelsManager::OnLevelStartEnding.Remove(*levelEnding);
        return accent;
    }
    engine::Ref<AudioManager> self(this);
    voice->OnSoundFinished.Add([self, levelEnding, resumePreviousMusic](SoundObject*, Sound*) {
        LevelsManager::OnLevelStartEnding.Remove(*levelEnding);
        if (!resumePreviousMusic || !self || !self->currentPlayList) return;
        // The current track is looked up again here, because the playlist may have moved on while
        // the accent played.
        if (SoundObject* track = self->currentPlayList->CurPlaying().Reference()) track->UnPause();
    });
    return accent;
}

void AudioManager::Preload() {
    SoundsPreloader* preloader = SoundsPreloader::Instance();
    if (!preloader) return;
    // Listed names that match no sound are skipped without a message.
    for (const auto& entry : preloader->soundsToPreload)
        if (Sound* s = GetSound(entry.Group, entry.Name)) s->Preload();
}

void AudioManager::CleanUp() {
    for (auto& g : soundGroups) g.CleanUp();
}

std::map<std::string, std::vector<std::string>> AudioManager::GetNames() const {
    std::map<std::string, std::vector<std::string>> names;
    for (const auto& g : soundGroups) {
        // Of groups with the same name only the first is listed, the one GetGroup would return.
        if (names.count(g.name)) continue;
        auto& list = names[g.name];
        for (auto& s : g.sounds)
            if (s) list.push_back(s->name);
    }
    return names;
}

// Null covers both a level without a playlist and missing components; the two level calls below
// answer it by stopping the current music.
AudioManager::Playlist* AudioManager::LevelPlaylist(int levelId) const {
    SceneToPlaylistLinker* linker = playlistsLinker_.Get();
    PlaylistContainer* container = playlistContainer_.Get();
    if (!linker || !container) return nullptr;
    const std::string name = linker->GetPlaylist(levelId);
    return name.empty() ? nullptr : container->GetPlaylist(name);
}

void AudioManager::PreparePlaylistForNextLevel(int nextLevelId, bool useFading, float fadingTime) {
    if (!currentPlayList) return;
    Playlist* next = LevelPlaylist(nextLevelId);
    // When the current list already holds all tracks of the next one, the music carries on across
    // the level change. Order does not matter: a current list of A, B, C covers a next list of C,
    // A.
    if (next && currentPlayList->ContainsPlaylist(*next)) return;
    currentPlayList->UseFading = useFading;
    if (useFading) currentPlayList->FadingTime = fadingTime;
    currentPlayList->Stop();
}

void AudioManager::SwitchPlaylistToCurrentLevel(int levelID, bool useFading, float fadingTime) {
    if (!currentPlayList) return;
    Playlist* list = LevelPlaylist(levelID);
    if (!list) {
        currentPlayList->Stop();
        return;
    }
    // A playing list is left alone, which lets music kept by PreparePlaylistForNextLevel run on. A
    // paused list resumes its own track, and a stopped one takes over the level's list.
    switch (currentPlayList->State()) {
        case Playlist::PlaylistState::Paused:
            currentPlayList->Play();
            break;
        case Playlist::PlaylistState::Stopped:
            currentPlayList->UseFading = useFading;
            if (useFading) currentPlayList->FadingTime = fadingTime;
            currentPlayList->ChangePlaylist(*list);
            break;
        default:
            break;
    }
}

// Covers the authored settings; the clip, the voices and the current volume and mute state are
// built up at run time and left out.
void AudioManager::Sound::Describe(engine::Schema<Sound>& s) {
    s.Field("name", &Sound::name)
        .Field("soundType", &Sound::soundType)
        .Field("path", &Sound::path)
        .Field("loop", &Sound::loop)
        .Field("singleton", &Sound::singleton)
        .Field("preloaded", &Sound::preloaded)
        .Field("immortal", &Sound::immortal);
}

void AudioManager::SoundGroup::Describe(engine::Schema<SoundGroup>& s) {
    s.Field("name", &SoundGroup::name).Field("sounds", &SoundGroup::sounds);
}

void AudioManager::Describe(engine::Schema<AudioManager>& s) {
    s.Field("soundGroups", &AudioManager::soundGroups)
        .Field("musicLevel", &AudioManager::musicLevel)
        .Field("soundLevel", &AudioManager::soundLevel);
}
