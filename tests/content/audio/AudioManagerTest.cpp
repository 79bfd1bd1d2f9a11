// Sounds on the voice pool, read through the voices' states and the mixed samples.
#include <gtest/gtest.h>

#include <fstream>

#include "content/audio/AudioTestSupport.h"
#include "content/audio/SoundPlayer.h"
#include "content/audio/SoundsPreloader.h"
#include "core/startup/InstancesManager.h"
#include "platform/engine/objects/ComponentRegistry.h"

namespace audiotest {
namespace {

// Each test starts with a fresh manager and with clips on disk whose samples are all 0.5. Frames
// last 0.25 s, so "two" ends on its 8th Step and "four" on its 16th; the step counts in the tests
// follow from that.
class AudioManagerTest : public AudioFixture {
protected:
    void SetUp() override {
        WriteClip("two", 2.f);
        WriteClip("four", 4.f);
        WriteClip("theme", 4.f);
        // Fx and Music fill in the path "Audio/" plus the name, and the second argument overrides
        // it: "loop", "single" and "kept" are separate sounds that read the same four.wav.
        // "missing" has no file at all, and "broken" gets one only in the test that writes it.
        mgr = Make(
            json::array({{{"type", "AudioManager"},
                          {"soundGroups",
                           {{{"name", "Effects"},
                             {"sounds",
                              {Fx("two"), Fx("four"), Fx("loop", {{"path", "Audio/four"}, {"loop", true}}),
                               Fx("single", {{"path", "Audio/four"}, {"singleton", true}}),
                               Fx("kept", {{"path", "Audio/four"}, {"immortal", true}}), Fx("missing"), Fx("broken")}}},
                            {{"name", "Music"}, {"sounds", {Music("theme", {{"loop", true}})}}}}}}}));
        ASSERT_NE(mgr, nullptr);
    }
    // Tests keep this plain pointer after the handle has gone empty, to look at the freed voice;
    // by then the same voice may belong to another sound.
    SoundObject* Voice(const SoundObjectReference& h) { return h.Reference(); }
    AudioManager* mgr = nullptr;
};

TEST_F(AudioManagerTest, VolumesAndSwitchesOnTheMix) {
    mgr->SetSoundVolume(0.5f);
    auto fx = mgr->PlaySoundInGroup("Effects", "four");
    ASSERT_TRUE(fx.IsAlive());
    Step();
    EXPECT_FLOAT_EQ(Block()[0], 0.25f);  // half of the clip's 0.5
    EXPECT_FLOAT_EQ(LastSample(), 0.25f);

    auto music = mgr->PlaySoundInGroup("Music", "theme");
    Step();
    EXPECT_FLOAT_EQ(LastSample(), 0.75f);  // the two voices sum

    // Effects off: playing and later effects are silent, the music is not; the effect moves on meanwhile.
    mgr->SetSoundEnabled(false);
    auto later = mgr->PlaySoundInGroup("Effects", "two");
    EXPECT_TRUE(Voice(later)->Source()->mute());
    EXPECT_FALSE(Voice(music)->Source()->mute());
    // A muted source keeps its place in time: two frames of 0.25 s at 48000 samples per second
    // move it on by 24000.
    const int before = Voice(fx)->Source()->timeSamples();
    Step(2);
    EXPECT_FLOAT_EQ(LastSample(), 0.5f);
    EXPECT_EQ(Voice(fx)->Source()->timeSamples(), before + 24000);

    int musicEvents = 0;
    auto c = AudioManager::OnMusicVolumeChanged.Add([&] { ++musicEvents; });
    mgr->SetMusicVolume(1.f);  // its value already
    EXPECT_EQ(musicEvents, 0);
    mgr->SetMusicVolume(0.5f);
    EXPECT_EQ(musicEvents, 1);
    EXPECT_FLOAT_EQ(Voice(music)->Source()->volume(), 0.5f);
    // The event is static and the handler refers to a local counter, so it must be taken off
    // before the test returns.
    AudioManager::OnMusicVolumeChanged.Remove(c);
}

TEST_F(AudioManagerTest, ANonLoopingSoundFreesItsVoiceAtItsEnd) {
    auto h = mgr->PlaySoundInGroup("Effects", "two");
    SoundObject* voice = Voice(h);
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->gameObject()->name(), "Sound_two");
    int finished = 0;
    voice->OnSoundFinished.Add([&](SoundObject* sender, Sound* s) {
        ++finished;
        EXPECT_FALSE(h.IsAlive());  // handles are empty before the finish runs
        EXPECT_EQ(s->name, "two");
    });
    Step(7);
    EXPECT_TRUE(h.IsAlive());
    EXPECT_EQ(voice->curState, AudioManager::SoundState::Playing);
    Step();
    EXPECT_FLOAT_EQ(LastSample(), 0.5f);  // the last frame still holds the clip's last samples
    EXPECT_FALSE(h.IsAlive());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(voice->gameObject()->name(), "Empty");
    EXPECT_FALSE(voice->gameObject()->activeSelf());
    EXPECT_EQ(voice->curState, AudioManager::SoundState::None);
    // A freed voice must not report again: one more second would show a finish that was still
    // scheduled.
    Step(4);
    EXPECT_EQ(finished, 1);
}

TEST_F(AudioManagerTest, AFadeLongerThanTheClipFreesTheVoiceAfterTheFadeIn) {
    // The fade-in of 3 s outlasts the 2 s clip, and the voice is held until the fade is over: 12
    // frames instead of 8.
    auto h = mgr->PlaySoundInGroup("Effects", "two", true, 3.f);
    SoundObject* voice = Voice(h);
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->curState, AudioManager::SoundState::FadeIn);
    Step(11);
    EXPECT_TRUE(h.IsAlive());
    Step();
    EXPECT_FALSE(h.IsAlive());
    EXPECT_FALSE(voice->gameObject()->activeSelf());

    // The next sound on that voice fades in over its own time, matching the tween at every frame.
    auto next = mgr->PlaySoundInGroup("Effects", "four", true, 1.f);
    ASSERT_EQ(Voice(next), voice);
    // After frame 2 of a 1 s fade the volume is 0.5 and the mixed sample 0.5 * 0.5 = 0.25.
    // Left-over state of the 3 s fade would give other values here.
    for (int i = 1; i <= 4; ++i) {
        Step();
        EXPECT_NEAR(voice->Source()->volume(), 0.25f * i, 1e-5) << i;
        EXPECT_NEAR(LastSample(), 0.5f * 0.25f * i, 1e-5) << i;
    }
    // Its fade-out is planned from the play position in whole seconds (0 here), so it falls due as the clip ends.
    EXPECT_EQ(voice->curState, AudioManager::SoundState::Playing);
    EXPECT_EQ(voice->nextState, AudioManager::SoundState::FadeOut);
    // Counted from the end of the fade-in at 1 s, 3 s lead to 4 s, the clip's length. Four frames
    // are gone, so the voice must live through 11 more and be freed on the 12th.
    EXPECT_FLOAT_EQ(voice->delay, 3.f);
    Step(11);
    EXPECT_TRUE(next.IsAlive());
    Step();
    EXPECT_FALSE(next.IsAlive());
}

TEST_F(AudioManagerTest, FadeInMatchesTheVolumeTweenAtEachFrame) {
    auto h = mgr->PlaySoundInGroup("Effects", "loop", true, 1.f);
    SoundObject* voice = Voice(h);
    ASSERT_NE(voice, nullptr);
    for (int i = 1; i <= 60; ++i) {
        Frames(1);
        const float v = voice->Source()->volume();
        EXPECT_NEAR(v, i / 60.f, 1e-4) << i;
        EXPECT_NEAR(LastSample(), 0.5f * v, 1e-5) << i;
    }
    Step(8);
    EXPECT_EQ(voice->curState, AudioManager::SoundState::Playing);
    EXPECT_TRUE(h.IsAlive());  // a looping sound plays until stopped
    // Stop only begins a fade-out, and the handle lives on until that is done, within the five
    // frames here. A sound started without a fade is freed by Stop at once, as the next test
    // shows.
    voice->Stop();
    EXPECT_EQ(voice->curState, AudioManager::SoundState::FadeOut);
    Step(5);
    EXPECT_FALSE(h.IsAlive());
}

TEST_F(AudioManagerTest, FreeingAVoiceCancelsWhatWasScheduledForIt) {
    auto first = mgr->PlaySoundInGroup("Effects", "two");  // its stop is due at 2 s
    SoundObject* voice = Voice(first);
    Step(2);
    voice->Stop();
    EXPECT_FALSE(first.IsAlive());
    auto second = mgr->PlaySoundInGroup("Effects", "loop");
    // Only if the same voice is handed out again can the old stop hit the new sound. 2 + 8 frames
    // reach 2.5 s, beyond the 2 s at which it was due.
    ASSERT_EQ(Voice(second), voice);
    Step(8);
    EXPECT_TRUE(second.IsAlive());
    EXPECT_TRUE(voice->Source()->isPlaying());
}

TEST_F(AudioManagerTest, PoolSingletonAndFailedPlays) {
    mgr->PlaySoundInGroupNextFrame("Effects", "two");
    EXPECT_EQ(SoundObject::GetActiveSoundsAmount(), 0);
    Step();
    EXPECT_EQ(SoundObject::GetActiveSoundsAmount(), 1);
    SoundObject::CleanUp();

    auto single = mgr->PlaySoundInGroup("Effects", "single");
    EXPECT_TRUE(single.IsAlive());
    EXPECT_FALSE(mgr->PlaySoundInGroup("Effects", "single").IsAlive());
    EXPECT_EQ(SoundObject::GetActiveSoundsAmount(), 1);

    // The loop needs a looping effect: each play takes a voice of its own, so the count rises to
    // the pool's size. A one-shot asked for again in the same frame would share its voice, and the
    // loop would never end.
    while (SoundObject::GetActiveSoundsAmount() < SoundObject::PoolSize())
        ASSERT_TRUE(mgr->PlaySoundInGroup("Effects", "loop").IsAlive());
    EXPECT_EQ(SoundObject::PoolSize(), 32);
    EXPECT_FALSE(mgr->PlaySoundInGroup("Effects", "four").IsAlive());

    log_.Clear();
    EXPECT_FALSE(mgr->PlaySoundInGroup("Nowhere", "four").IsAlive());
    EXPECT_TRUE(log_.Messages().empty());
    EXPECT_FALSE(mgr->PlaySoundInGroup("Effects", "nothing").IsAlive());
    EXPECT_TRUE(log_.Contains("Failed to play Effects nothing"));
    // The pool is full here; freeing it first makes sure that "missing" fails on its file and not
    // for want of a voice.
    SoundObject::CleanUp();
    EXPECT_EQ(SoundObject::GetActiveSoundsAmount(), 0);
    EXPECT_FALSE(mgr->PlaySoundInGroup("Effects", "missing").IsAlive());
    EXPECT_TRUE(log_.Contains("Failed to load Audio/missing"));
}

// A one-shot effect asked for twice in one frame plays once, at its own level: both askings get that voice.
// In the next frame it starts a voice of its own, and a looping effect always does.
TEST_F(AudioManagerTest, AnEffectAskedForTwiceInOneFrameSharesOneVoice) {
    auto first = mgr->PlaySoundInGroup("Effects", "two");
    auto again = mgr->PlaySoundInGroup("Effects", "two");
    ASSERT_TRUE(first.IsAlive() && again.IsAlive());
    EXPECT_EQ(Voice(again), Voice(first));
    EXPECT_EQ(SoundObject::GetActiveSoundsAmount(), 1);
    Frames(1);
    auto later = mgr->PlaySoundInGroup("Effects", "two");
    EXPECT_NE(Voice(later), Voice(first));
    EXPECT_EQ(SoundObject::GetActiveSoundsAmount(), 2);
    mgr->PlaySoundInGroup("Effects", "loop");
    mgr->PlaySoundInGroup("Effects", "loop");
    EXPECT_EQ(SoundObject::GetActiveSoundsAmount(), 4);
}

TEST_F(AudioManagerTest, DamagedClipsGiveAnEmptyHandle) {
    const std::string file = res_ / "Audio/broken.wav";
    // A header cut off after 16 bytes, a file that is no WAV, and an empty one. The first needs
    // its length spelled out because the zero bytes would end the string early.
    for (const std::string& bytes :
         {std::string("RIFF\x10\0\0\0WAVEfmt ", 16), std::string("plain text"), std::string()}) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the play. Each round replaces the file and is loaded afresh, without a remembered
        // failure.
        std::ofstream(file, std::ios::binary) << bytes;
        log_.Clear();
        EXPECT_FALSE(mgr->PlaySoundInGroup("Effects", "broken").IsAlive());
        EXPECT_TRUE(log_.Contains("broken.wav")) << bytes.size();
        EXPECT_TRUE(log_.Contains("Failed to load Audio/broken"));
    }
    EXPECT_EQ(SoundObject::GetActiveSoundsAmount(), 0);
}

TEST_F(AudioManagerTest, UnPauseRestartsTheClip) {
    auto h = mgr->PlaySoundInGroup("Effects", "four");
    SoundObject* voice = Voice(h);
    Step(4);
    voice->Pause();
    EXPECT_EQ(voice->curState, AudioManager::SoundState::Paused);
    EXPECT_FALSE(voice->Source()->isPlaying());
    Step(16);  // well past the clip's end: a paused voice is not freed by its planned stop
    ASSERT_TRUE(h.IsAlive());
    // Paused at 1 s, the clip starts over at sample 0 instead of 48000, and its stop is planned
    // anew for the full 4 s: the voice lives through 15 frames and is freed on the 16th.
    voice->UnPause();
    EXPECT_EQ(voice->Source()->timeSamples(), 0);
    EXPECT_TRUE(voice->Source()->isPlaying());
    Step(15);
    EXPECT_TRUE(h.IsAlive());
    Step();
    EXPECT_FALSE(h.IsAlive());
}

TEST_F(AudioManagerTest, CleanUpFreesStoppedEffectsAndForgetsTheirClips) {
    auto plain = mgr->PlaySoundInGroup("Effects", "four");
    auto kept = mgr->PlaySoundInGroup("Effects", "kept");
    auto music = mgr->PlaySoundInGroup("Music", "theme");
    Voice(plain)->PauseImmediate();
    Voice(kept)->PauseImmediate();
    ASSERT_TRUE(mgr->PlaySoundInGroup("Effects", "two").IsAlive());
    Step(9);  // "two" has ended by itself
    EXPECT_NE(mgr->GetSound("Effects", "two")->clip, nullptr);
    InstancesManager::CleanUpAudio();  // the core object's clean-up at a scene-load start
    EXPECT_FALSE(plain.IsAlive());
    // Being immortal saves the clip and not the voice. "four" and "kept" read one file, yet each
    // sound has its own clip field, so one is empty and the other is not.
    EXPECT_FALSE(kept.IsAlive());
    EXPECT_TRUE(music.IsAlive());
    EXPECT_EQ(mgr->GetSound("Effects", "four")->clip, nullptr);
    EXPECT_EQ(mgr->GetSound("Effects", "two")->clip, nullptr);
    EXPECT_NE(mgr->GetSound("Effects", "kept")->clip, nullptr);
    EXPECT_NE(mgr->GetSound("Music", "theme")->clip, nullptr);
}

TEST_F(AudioManagerTest, PreloaderSoundPlayerAndNames) {
    auto* scene = engine::GameObject::Create("Scene");
    auto* pre = scene->AddComponent<SoundsPreloader>();
    pre->soundsToPreload = {{"four", "Effects"}, {"nope", "Effects"}};
    EXPECT_EQ(SoundsPreloader::Instance(), pre);
    mgr->Preload();
    EXPECT_NE(mgr->GetSound("Effects", "four")->clip, nullptr);

    auto* player = engine::GameObject::Create("Player")->AddComponent<SoundPlayer>();
    player->SoundGroupName = "Effects";
    player->SoundName = "loop";
    player->UseFade = false;
    Step();
    ASSERT_TRUE(player->soundObject().IsAlive());
    auto h = player->soundObject();
    engine::GameObject::Destroy(player->gameObject());
    Step();
    EXPECT_FALSE(h.IsAlive());  // autoStop

    auto names = mgr->GetNames();
    EXPECT_EQ(names["Music"], std::vector<std::string>{"theme"});
    EXPECT_EQ(names["Effects"].front(), "two");
}

TEST_F(AudioManagerTest, AManagerMadeAgainPlaysOnANewPool) {
    auto h = mgr->PlaySoundInGroup("Effects", "loop");
    ASSERT_TRUE(h.IsAlive());
    engine::GameObject::Destroy(mgr->gameObject());  // the pool lives under the manager's object
    // The old handle must turn empty rather than point into the destroyed pool, and mgr is
    // dangling from here until it is made again.
    Step();
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    EXPECT_FALSE(h.IsAlive());
    mgr = Make(
        json::array({{{"type", "AudioManager"}, {"soundGroups", {{{"name", "Effects"}, {"sounds", {Fx("two")}}}}}}}));
    ASSERT_NE(mgr, nullptr);
    EXPECT_TRUE(mgr->PlaySoundInGroup("Effects", "two").IsAlive());
    Step();
    EXPECT_FLOAT_EQ(LastSample(), 0.5f);
}

}  // namespace
}  // namespace audiotest
