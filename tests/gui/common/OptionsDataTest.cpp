/*
 * Checks that the options live in PlayerPrefs and stay in step with the audio manager. Static
 * getters read the store with defaults for missing keys, and setters write both the store and a
 * live manager. A record loaded from an old save passes its fields through the same setters, and a
 * new manager picks the stored values up in Init.
 */
#include <gtest/gtest.h>

#include "content/audio/AudioManager.h"
#include "gui/common/OptionsData.h"
#include "platform/engine/resources/PlayerPrefs.h"
#include "support/TestSupport.h"

using Options = qmtest::AppTest;

TEST_F(Options, FirstRunDefaultsAndSettersWriteThrough) {
    auto* audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    EXPECT_TRUE(OptionsData::MusicEnabled());
    EXPECT_FLOAT_EQ(OptionsData::MusicVolume(), 1.0f);
    EXPECT_TRUE(OptionsData::SoundEnabled());
    EXPECT_TRUE(OptionsData::NotificationEnabled());
    EXPECT_TRUE(OptionsData::FullScreen());  // a missing "fullScreen" reads as 1

    OptionsData::SetMusicEnabled(false);
    OptionsData::SetSoundVolume(0.25f);
    EXPECT_FALSE(audio->MusicEnabled());
    EXPECT_FLOAT_EQ(audio->SoundVolume(), 0.25f);
    engine::PlayerPrefs::Reload();  // stored at once
    // The fallback of 7 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("musicEnabled", 7), 0);
    EXPECT_FLOAT_EQ(OptionsData::SoundVolume(), 0.25f);

    engine::PlayerPrefs::SetInt("soundEnabled", 2);  // anything but 1 is off
    EXPECT_FALSE(OptionsData::SoundEnabled());
}

TEST_F(Options, AnOldSaveRecordIsAppliedThroughTheSetters) {
    OptionsData record;
    record.musicEnabled = false;
    record.musicVolume = 0.5f;
    record.notificationEnabled = false;
    record.ApplySettings();
    engine::PlayerPrefs::Reload();
    EXPECT_FALSE(OptionsData::MusicEnabled());
    EXPECT_FLOAT_EQ(OptionsData::MusicVolume(), 0.5f);
    EXPECT_FALSE(OptionsData::NotificationEnabled());
    // The record's fullScreen was left alone, so its own default of false is written and replaces
    // the getter's default of true.
    EXPECT_FALSE(OptionsData::FullScreen());
}

TEST_F(Options, TheAudioManagerStartsFromTheStoredOptions) {
    OptionsData::SetSoundEnabled(false);
    OptionsData::SetMusicVolume(0.5f);
    auto* audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    ASSERT_TRUE(audio->Init());
    EXPECT_FALSE(audio->SoundEnabled());
    // Music was not switched off above, so the default still holds.
    EXPECT_TRUE(audio->MusicEnabled());
    EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.5f);
}
