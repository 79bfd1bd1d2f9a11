// Music playlists on the voice pool: track order, fades between tracks, level switches, accents.
#include <gtest/gtest.h>

#include "content/audio/AudioTestSupport.h"

namespace audiotest {
namespace {

// The t tracks and the accent last 1 s, four Steps, and "a" and "b" last 4 s. The test that counts
// track changes uses the short ones, the test of faded changes the long ones, so that no track
// ends by itself in the middle of a fade.
class PlaylistTest : public AudioFixture {
protected:
    void SetUp() override {
        for (const char* t : {"t1", "t2", "t3"}) WriteClip(t, 1.f);
        for (const char* t : {"a", "b"}) WriteClip(t, 4.f);
        WriteClip("accent", 1.f);
        json tracks3 = {{{"Name", "t1"}, {"Group", "Music"}},
                        {{"Name", "t2"}, {"Group", "Music"}},
                        {{"Name", "t3"}, {"Group", "Music"}}};
        // Two entries lead nowhere: track "x" of TownPart names no sound, and level 5 names a
        // playlist that is not there. Three and Once share their tracks and differ only in Loop.
        mgr = Make(
            {{{"name", "Music"}, {"sounds", {Music("t1"), Music("t2"), Music("t3"), Music("a"), Music("b")}}},
             {{"name", "Effects"}, {"sounds", {Fx("accent")}}}},
            {{{"Name", "Three"}, {"Tracks", tracks3}},
             {{"Name", "Once"}, {"Tracks", tracks3}, {"Loop", false}},
             {{"Name", "Town"}, {"Tracks", {{{"Name", "a"}, {"Group", "Music"}}, {{"Name", "b"}, {"Group", "Music"}}}}},
             {{"Name", "TownPart"},
              {"Tracks", {{{"Name", "b"}, {"Group", "Music"}}, {{"Name", "x"}, {"Group", "Music"}}}}}},
            {{{"levelID", 2}, {"playlist", "Town"}},
             {{"levelID", 3}, {"playlist", "TownPart"}},
             {{"levelID", 4}, {"playlist", "Three"}},
             {{"levelID", 5}, {"playlist", "Nowhere"}}});
        ASSERT_NE(mgr, nullptr);
        // This is the manager's own playing list. ChangePlaylist fills it from one of the lists in
        // the container, so the pointer stays good through a test while the name and tracks behind
        // it change.
        current = mgr->CurrentPlayList();
    }
    AudioManager::Playlist* List(const std::string& name) { return mgr->Playlists()->GetPlaylist(name); }
    // The track heard at the end of each of the next `seconds`.
    std::vector<std::string> Heard(int seconds) {
        std::vector<std::string> out;
        // The name is read before the four frames run, so entry 0 is the track playing at the
        // call, and "" stands for silence.
        for (int i = 0; i < seconds; ++i) {
            out.push_back(Playing(*current));
            Step(4);
        }
        return out;
    }
    AudioManager* mgr = nullptr;
    AudioManager::Playlist* current = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(PlaylistTest, ANewCurrentPlaylistAndTheContainer) {
    EXPECT_EQ(current->State(), PlaylistState::Stopped);
    EXPECT_TRUE(current->UseFading);
    EXPECT_FLOAT_EQ(current->FadingTime, 2.f);
    EXPECT_TRUE(current->Repeat);
    EXPECT_EQ(mgr->Playlists()->GetPlaylist("Current"), current);
    EXPECT_EQ(List("TownPart")->Tracks().size(), 1u);  // "x" names no sound
    EXPECT_EQ(mgr->Playlists()->GetPlaylistsNone(), (Names{"None", "Three", "Once", "Town", "TownPart", "Current"}));

    PlaylistContainer two;
    two.PlaylistsData = {{"A", {}, true, false}, {"B", {}, true, false}};
    EXPECT_EQ(two.GetPlaylistsNone(), (Names{"None", "A", "B", "Current"}));
}

TEST_F(PlaylistTest, EveryTrackFinishMovesTheListOn) {
    // Without fades each 1 s track gives way on a whole second, which Heard relies on.
    current->UseFading = false;
    current->ChangePlaylist(*List("Three"));
    EXPECT_EQ(current->State(), PlaylistState::Playing);
    EXPECT_EQ(Heard(5), (Names{"t1", "t2", "t3", "t1", "t2"}));

    current->Stop();
    EXPECT_EQ(current->State(), PlaylistState::Stopped);
    // Two seconds exceed the length of each track in the list, so a finish that still moved the
    // list on would show as an active voice.
    Step(8);
    EXPECT_EQ(SoundObject::GetActiveSoundsAmount(), 0);  // a stop without fading starts nothing else

    current->ChangePlaylist(*List("Once"));
    EXPECT_EQ(Heard(4), (Names{"t1", "t2", "t3", ""}));
    EXPECT_EQ(current->State(), PlaylistState::Stopped);
}

TEST_F(PlaylistTest, FadedNextPrevAndStopReachTheirEnd) {
    // Half a second of fade is two frames, so fading out and then in again fits the four frames of
    // each Step(4) below.
    current->FadingTime = 0.5f;
    current->ChangePlaylist(*List("Town"));
    Step(4);
    current->Next();
    EXPECT_EQ(current->State(), PlaylistState::ChangingNextTrack);
    Step(4);
    EXPECT_EQ(current->State(), PlaylistState::Playing);
    EXPECT_EQ(Playing(*current), "b");

    Step(4);
    current->Prev();
    EXPECT_EQ(current->State(), PlaylistState::ChangingPrevTrack);
    Step(4);
    EXPECT_EQ(current->State(), PlaylistState::Playing);
    EXPECT_EQ(Playing(*current), "a");

    Step(4);
    current->Stop();
    EXPECT_EQ(current->State(), PlaylistState::WaitingForStop);
    Step(4);
    EXPECT_EQ(current->State(), PlaylistState::Stopped);
    EXPECT_FALSE(current->CurPlaying().IsAlive());
    EXPECT_EQ(SoundObject::GetActiveSoundsAmount(), 0);
}

TEST_F(PlaylistTest, LevelChangesStopOrKeepTheMusic) {
    mgr->SwitchPlaylistToCurrentLevel(2, true, 0.5f);
    EXPECT_EQ(current->State(), PlaylistState::Playing);
    EXPECT_EQ(Playing(*current), "a");
    Step(4);

    // The next level's tracks are all ours: the music plays on, without a fade.
    mgr->PreparePlaylistForNextLevel(3, true, 0.5f);
    EXPECT_EQ(current->State(), PlaylistState::Playing);
    Step();
    EXPECT_FLOAT_EQ(LastSample(), 0.5f);
    mgr->SwitchPlaylistToCurrentLevel(3, true, 0.5f);
    EXPECT_EQ(Playing(*current), "a");

    // None of Three's tracks is in Town, so the music fades out over 1 s. The switch is ignored
    // while that runs, and the same call takes effect once six frames, 1.5 s, have passed.
    mgr->PreparePlaylistForNextLevel(4, true, 1.f);
    EXPECT_EQ(current->State(), PlaylistState::WaitingForStop);
    mgr->SwitchPlaylistToCurrentLevel(4, true, 1.f);  // still fading out: nothing
    EXPECT_EQ(Playing(*current), "a");
    Step(6);
    EXPECT_EQ(current->State(), PlaylistState::Stopped);
    mgr->SwitchPlaylistToCurrentLevel(4, true, 1.f);
    EXPECT_EQ(current->State(), PlaylistState::Playing);
    EXPECT_EQ(Playing(*current), "t1");
    EXPECT_EQ(current->Name, "Three");

    // A level without a playlist silences the music.
    mgr->SwitchPlaylistToCurrentLevel(5, false, 0);
    EXPECT_NE(current->State(), PlaylistState::Playing);
}

TEST_F(PlaylistTest, AStarterWhosePlaylistPlaysChangesNothing) {
    mgr->SwitchPlaylistToCurrentLevel(2, false, 0);
    SoundObject* voice = current->CurPlaying().Reference();
    auto* starter = engine::GameObject::Create("Scene")->AddComponent<PlaylistStarter>();
    starter->playlistName = "TownPart";  // "b" is one of Town's tracks, but "a" plays
    auto* same = engine::GameObject::Create("Scene2")->AddComponent<PlaylistStarter>();
    same->playlistName = "Town";
    same->gameObject()->SetActive(true);
    // Switched off before the first frame, this starter does nothing yet, and the Step tests the
    // other one alone: its list already plays, so the voice must stay the same.
    starter->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(current->CurPlaying().Reference(), voice);
    EXPECT_EQ(current->Name, "Town");
    // Unlike a level change, a starter goes by the track now playing: "a" is not in TownPart, so
    // the list is changed even though "b" is in both.
    starter->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(current->Name, "TownPart");
}

TEST_F(PlaylistTest, AnAccentPausesTheTrackAndRestartsIt) {
    current->UseFading = false;
    current->ChangePlaylist(*List("Town"));
    SoundObject* track = current->CurPlaying().Reference();
    Step(4);
    auto accent = mgr->PlayMusicInterruptive(mgr->GetSound("Effects", "accent"), false, 0, 0, true);
    ASSERT_TRUE(accent.IsAlive());
    EXPECT_EQ(track->curState, AudioManager::SoundState::Paused);
    EXPECT_EQ(current->State(), PlaylistState::Playing);
    // The accent ends after four frames and the track's own voice sounds again. It had played for
    // 1 s, so a time below 0.5 rules out resuming in place.
    Step(4);
    EXPECT_FALSE(accent.IsAlive());
    EXPECT_TRUE(track->Source()->isPlaying());
    EXPECT_LT(track->Source()->time(), 0.5f);  // from its beginning
    EXPECT_EQ(Playing(*current), "a");

    auto second = mgr->PlayMusicInterruptive(mgr->GetSound("Effects", "accent"), false, 0, 0, false);
    ASSERT_TRUE(second.IsAlive());
    // The raise ends the accent within the call, with no frame needed. The accent must also leave
    // no handler on the static event, or a later raise would reach a voice that is no longer its
    // own.
    LevelsManager::OnLevelStartEnding.Raise();
    EXPECT_FALSE(second.IsAlive());
    EXPECT_TRUE(LevelsManager::OnLevelStartEnding.Empty());
}

}  // namespace
}  // namespace audiotest

namespace audiotest {
namespace {

// A one-track playlist whose sound loops (the play's music) plays on without a seam: past the clip's end
// the same voice keeps sounding at full level, with no fade out and in at the wrap.
class LoopedPlaylistTest : public AudioFixture {};

TEST_F(LoopedPlaylistTest, ALoopingTrackWrapsWithoutAFadeOrANewVoice) {
    WriteClip("theme", 1.f);
    auto* mgr = Make({{{"name", "Music"}, {"sounds", {Music("theme", {{"loop", true}})}}}},
                     {{{"Name", "Play"}, {"Tracks", {{{"Name", "theme"}, {"Group", "Music"}}}}}});
    ASSERT_NE(mgr, nullptr);
    auto* list = mgr->Playlists()->GetPlaylist("Play");
    ASSERT_NE(list, nullptr);
    list->Play();
    Step(9);  // through the two-second fade-in
    SoundObject* voice = list->CurPlaying().Reference();
    ASSERT_NE(voice, nullptr);
    // A freed voice can be handed out again, so an equal pointer alone proves little; an unchanged
    // use count shows that the voice was not taken anew.
    const auto use = voice->Use();
    for (int i = 0; i < 16; ++i) {  // four more seconds: four wraps of the clip
        Step();
        for (int s = 0; s < engine::AudioMixer::Instance().BlockFrames(); ++s)
            ASSERT_FLOAT_EQ(Block()[2 * s], 0.5f) << "frame " << i << ", sample " << s;
    }
    EXPECT_EQ(list->CurPlaying().Reference(), voice);
    EXPECT_EQ(voice->Use(), use) << "the same voice, not the track started again";
    EXPECT_EQ(list->State(), PlaylistState::Playing);
}

}  // namespace
}  // namespace audiotest
