#pragma once
// Fixture for the audio manager: a resources folder of the test's own with constant-valued clips, a manager
// template written per test, quarter-second frames (every clip length and fade lands on a frame boundary)
// and the mixed block at hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/audio/AudioManager.h"
#include "content/audio/Playlist.h"
#include "content/audio/PlaylistContainer.h"
#include "content/audio/SoundObject.h"
#include "core/startup/LevelsManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavFileWriter.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TweenEngine.h"
#include "support/TestSupport.h"

namespace audiotest {

using nlohmann::json;
using Sound = AudioManager::Sound;
using PlaylistState = AudioManager::Playlist::PlaylistState;

class AudioFixture : public qmtest::AppTest {
protected:
    static constexpr float kFrame = 0.25f;

    AudioFixture() : shipped_(engine::Paths::ResourcesPath()) {
        engine::Debug::SetConsoleEcho(false);  // the expected errors stay out of the run's output
        engine::Paths::SetResourcesPath(res_.path());
        engine::Resources::UnloadUnusedAssets();
        engine::files::CreateDirectories(res_ / "Audio");
        // The voices' levels are read from the mixed samples: the master limiter stays out of the way.
        engine::AudioMixer::Instance().SetLimiter(false);
    }
    ~AudioFixture() override {
        engine::AudioMixer::Instance().SetLimiter(true);
        app_.reset();
        engine::AudioSettings::Reset();
        engine::TweenEngine::reset();
        engine::Paths::SetResourcesPath(shipped_);
        engine::Resources::UnloadUnusedAssets();
        engine::Debug::SetConsoleEcho(true);
    }

    // A mono 48 kHz clip of `seconds` at `value` (0.5 is exact in 16 bits).
    void WriteClip(const std::string& name, float seconds, float value = 0.5f) {
        engine::WavFileWriter out;
        std::string error;
        ASSERT_TRUE(out.Open(res_ / ("Audio/" + name + ".wav"), 48000, 1, error)) << error;
        std::vector<float> samples(static_cast<std::size_t>(seconds * 48000), value);
        out.Write(samples.data(), static_cast<int>(samples.size()));
    }
    static json Fx(const std::string& name, json extra = json::object()) {
        json j = {{"name", name}, {"soundType", 1}, {"path", "Audio/" + name}};
        j.update(extra);
        return j;
    }
    static json Music(const std::string& name, json extra = json::object()) {
        json j = {{"name", name}, {"soundType", 0}, {"path", "Audio/" + name}};
        j.update(extra);
        return j;
    }
    // Makes the manager from `components` (the AudioManager entry first) and starts it.
    AudioManager* Make(const json& components) {
        json tpl = {{"name", "AudioManager"}, {"components", components}};
        auto parsed = engine::Resources::ParseTemplate(tpl.dump(), "test AudioManager");
        if (!parsed) return nullptr;
        auto* go = engine::Resources::Instantiate(*parsed);
        auto* mgr = go ? go->GetComponent<AudioManager>() : nullptr;
        if (mgr) mgr->Init();
        return mgr;
    }
    AudioManager* Make(const json& groups, const json& playlists, const json& links = json::array()) {
        return Make(json::array({{{"type", "AudioManager"}, {"soundGroups", groups}},
                                 {{"type", "PlaylistContainer"}, {"PlaylistsData", playlists}},
                                 {{"type", "SceneToPlaylistLinker"}, {"links", links}}}));
    }

    void Step(int frames = 1) { Frames(frames, kFrame); }
    static const float* Block() { return engine::AudioMixer::Instance().Block(); }
    static float LastSample() {
        const auto& m = engine::AudioMixer::Instance();
        return m.BlockFrames() > 0 ? m.Block()[2 * (m.BlockFrames() - 1)] : 0.f;
    }
    static std::string Playing(const AudioManager::Playlist& list) {
        SoundObject* voice = list.CurPlaying().Reference();
        return voice && voice->GetSound() ? voice->GetSound()->name : "";
    }

    std::string shipped_;
    qmtest::TempDir res_;
};

}  // namespace audiotest
