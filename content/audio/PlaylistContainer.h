#pragma once
// The named playlists, described in the audio manager's template and built over the manager's sounds.
#include <memory>
#include <string>
#include <vector>

#include "content/audio/Playlist.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"
#include "platform/serial/Serial.h"

class PlaylistContainer : public SceneBehaviourEx {
public:
    // A sound of the manager's groups, by name.
    struct Sound {
        std::string Name;
        std::string Group;
        static void Describe(engine::Schema<Sound>& s);
    };
    struct Playlist {
        std::string Name;
        std::vector<Sound> Tracks;
        bool Loop = true;
        bool Shuffle = false;
        static void Describe(engine::Schema<Playlist>& s);
    };

    std::vector<Playlist> PlaylistsData;
    std::vector<std::shared_ptr<AudioManager::Playlist>> Playlists;

    // Builds one playlist per description; a track naming no sound is left out.
    void Init(AudioManager* mgr);
    // "Current" is the manager's current playlist; otherwise the first of that name, or null.
    AudioManager::Playlist* GetPlaylist(const std::string& pname) const;
    std::vector<std::string> GetPlaylists() const;
    // "None", the names, "Current": the list a picker shows.
    std::vector<std::string> GetPlaylistsNone() const;

    static void Describe(engine::Schema<PlaylistContainer>& s);

private:
    engine::Ref<AudioManager> audioMgr_;
};

// Links the scene manager's levels to playlist names.
class SceneToPlaylistLinker : public SceneBehaviourEx {
public:
    struct MusicLink {
        MusicLink() = default;
        MusicLink(int levelID, std::string levelPath, std::string playlist)
            : levelID(levelID), playlist(std::move(playlist)), levelPath(std::move(levelPath)) {}
        int levelID = 0;
        std::string playlist;
        std::string levelPath;  // for people reading the template
        static void Describe(engine::Schema<MusicLink>& s);
    };
    std::vector<MusicLink> links;

    // The playlist name of the first link of that level, or "".
    std::string GetPlaylist(int levelID) const;
    const MusicLink* GetLink(int levelID) const;

    static void Describe(engine::Schema<SceneToPlaylistLinker>& s);
};

// A scene's own music: when it starts, the current playlist changes to the named one unless that plays.
class PlaylistStarter : public SceneBehaviourEx {
public:
    std::string playlistName = "Intro";
    static void Describe(engine::Schema<PlaylistStarter>& s);

protected:
    void Start() override;
};
