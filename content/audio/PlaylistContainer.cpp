/*
 * Builds live playlists from the serialized descriptions and finds them by name. Init has to run
 * before GetPlaylist, because it fills Playlists and stores the manager that "Current" resolves
 * through. Playlists and PlaylistsData run in parallel by index, and the lookup depends on that.
 * When a scene starts, PlaylistStarter goes through the manager to the container and hands the
 * list it finds to the current playlist. The level linker is a separate table that gives a
 * playlist name for a level ID.
 */
#include "content/audio/PlaylistContainer.h"

#include "platform/engine/objects/ComponentRegistry.h"

void PlaylistContainer::Init(AudioManager* mgr) {
    audioMgr_ = mgr;
    // Clearing first lets a second call rebuild everything, but raw pointers from an earlier
    // GetPlaylist then dangle unless someone shares ownership of the list.
    Playlists.clear();
    for (const auto& d : PlaylistsData) {
        auto list = std::make_shared<AudioManager::Playlist>();
        list->Name = d.Name;
        list->Repeat = d.Loop;
        list->Shuffling = d.Shuffle;
        for (const auto& t : d.Tracks)
            if (auto* s = mgr ? mgr->GetSound(t.Group, t.Name) : nullptr) list->Tracks().push_back(s);
        // Pushed even when no track was found, so that index i still belongs to PlaylistsData[i].
        Playlists.push_back(std::move(list));
    }
}

AudioManager::Playlist* PlaylistContainer::GetPlaylist(const std::string& pname) const {
    if (pname == "Current") return audioMgr_ ? audioMgr_->CurrentPlayList() : nullptr;
    // The description's name is compared, not the built list's. Before Init the second bound is 0
    // and the result is null.
    for (std::size_t i = 0; i < PlaylistsData.size() && i < Playlists.size(); ++i)
        if (PlaylistsData[i].Name == pname) return Playlists[i].get();
    return nullptr;
}

std::vector<std::string> PlaylistContainer::GetPlaylists() const {
    std::vector<std::string> names;
    for (const auto& d : PlaylistsData) names.push_back(d.Name);
    return names;
}

std::vector<std::string> PlaylistContainer::GetPlaylistsNone() const {
    std::vector<std::string> names{"None"};
    for (auto& n : GetPlaylists()) names.push_back(n);
    names.push_back("Current");
    return names;
}

std::string SceneToPlaylistLinker::GetPlaylist(int levelID) const {
    const MusicLink* link = GetLink(levelID);
    return link ? link->playlist : std::string();
}

// The pointer goes into `links` and holds until that vector is changed.
const SceneToPlaylistLinker::MusicLink* SceneToPlaylistLinker::GetLink(int levelID) const {
    for (const auto& l : links)
        if (l.levelID == levelID) return &l;
    return nullptr;
}

void PlaylistStarter::Start() {
    AudioManager* mgr = AudioManager::Instance();
    PlaylistContainer* container = mgr ? mgr->Playlists() : nullptr;
    AudioManager::Playlist* list = container ? container->GetPlaylist(playlistName) : nullptr;
    AudioManager::Playlist* current = mgr ? mgr->CurrentPlayList() : nullptr;
    // The IsPlaying test lets music run on when two scenes in a row name the same list; an unknown
    // name also leaves it as it is.
    if (list && current && !current->IsPlaying(*list)) current->ChangePlaylist(*list);
}

QM_COMPONENT(PlaylistContainer, "PlaylistContainer");
QM_COMPONENT(SceneToPlaylistLinker, "SceneToPlaylistLinker");
QM_COMPONENT(PlaylistStarter, "PlaylistStarter");

void PlaylistContainer::Sound::Describe(engine::Schema<Sound>& s) {
    s.Field("Name", &Sound::Name).Field("Group", &Sound::Group);
}

void PlaylistContainer::Playlist::Describe(engine::Schema<Playlist>& s) {
    s.Field("Name", &Playlist::Name)
        .Field("Tracks", &Playlist::Tracks)
        .Field("Loop", &Playlist::Loop)
        .Field("Shuffle", &Playlist::Shuffle);
}

void PlaylistContainer::Describe(engine::Schema<PlaylistContainer>& s) {
    s.Field("PlaylistsData", &PlaylistContainer::PlaylistsData);
}

void SceneToPlaylistLinker::MusicLink::Describe(engine::Schema<MusicLink>& s) {
    s.Field("levelID", &MusicLink::levelID)
        .Field("playlist", &MusicLink::playlist)
        .Field("levelPath", &MusicLink::levelPath);
}

void SceneToPlaylistLinker::Describe(engine::Schema<SceneToPlaylistLinker>& s) {
    s.Field("links", &SceneToPlaylistLinker::links);
}

void PlaylistStarter::Describe(engine::Schema<PlaylistStarter>& s) {
    s.Field("playlistName", &PlaylistStarter::playlistName);
}
