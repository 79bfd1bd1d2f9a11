#pragma once
// The loaded game data: the static tree read from the shipped world data, the dynamic tree that is the save,
// the cache of models handed out, the save-wide attachment storage and generic data. Features fetch models
// by dotted path (GetModel): a Standart model is handed out as a clone and goes back into the dynamic tree
// only when it changed; AlwaysSave nodes are handed out as themselves and saved every time.
//
// Threads: the two storages are read on two threads during a load, joined before Init returns. Save,
// SerializeToFile and GetModel hold the save lock (SaveLock()), so a merge on another thread never sees the
// cache or the trees change under it. A merge reads the models themselves, so code that changes models while
// a merge runs on another thread holds SaveLock() while it changes them. SaveToFileAsync does the merge and
// the encoding on the calling thread and only the file write on its own thread, so the caller may go on
// changing models at once.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/save/Serialization.h"
#include "core/state/DataNode.h"
#include "core/state/DynamicAttachmentsStorageModel.h"
#include "core/state/GenericDataStorageModel.h"
#include "platform/base/Files.h"

// A load that cannot be completed (a storage node that cannot be read, a failure on a storage thread).
class GameStateLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The shipped static world cannot be read: no save is at fault, and none can be loaded.
class StaticWorldDataError : public GameStateLoadError {
public:
    using GameStateLoadError::GameStateLoadError;
};

class CurrentGameState : public std::enable_shared_from_this<CurrentGameState> {
    friend class BaseGameController;  // takes its saved timer list
public:
    struct SaveThreadParam {
        std::string Path;
    };

    static inline const std::string StaticDataPath = "CGS/StaticWorldData";
    static inline const std::string DynamicRootName = "DynamicRoot";
    static inline const std::string StaticRootName = "StaticRoot";
    // Below the groups under a root, a load keeps the children encoded until first used (the root and its
    // groups are used at once). Levels counted from the outermost document: the world data's root is 1, its
    // dictionary 2, a group 3, the group's dictionary 4; in a save each of these is one level deeper.
    static constexpr std::size_t kKeptFromLevel = 4;
    // A save file past this size is refused unread (a save of this game is a few hundred KiB).
    static constexpr std::int64_t kMaxSaveBytes = std::int64_t{64} << 20;

    CurrentGameState();
    virtual ~CurrentGameState();
    CurrentGameState(const CurrentGameState&) = delete;
    CurrentGameState& operator=(const CurrentGameState&) = delete;

    // ---- access
    // The game state in use; null with the warning "CurrentGameState instance is null!" when there is none.
    static std::shared_ptr<CurrentGameState> Instance();
    static bool IsExist();

    std::shared_ptr<DataNode> StaticDataRoot() const;
    std::shared_ptr<DataNode> DynamicDataRoot() const;
    std::shared_ptr<DynamicAttachmentsStorageModel> DynamicAttachmentsStorage() const;
    std::shared_ptr<GenericDataStorageModel> GenericDataStorage() const;
    std::recursive_mutex& SaveLock() const { return saveLock_; }

    // The prepared model at the path (cached by the exact text); null when missing or not a model.
    std::shared_ptr<DataNode> GetModel(const std::string& path);
    template <class T>
    std::shared_ptr<T> GetModel(const std::string& path) {
        return std::dynamic_pointer_cast<T>(GetModel(path));
    }
    // Every model at or below the group path: static positions first, then those only in the save.
    std::vector<std::shared_ptr<DataNode>> GetAllModelsInGroup(const std::string& path) {
        return GetAllModelsInGroup<DataNode>(path);
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetAllModelsInGroup(const std::string& path);
    // The same models in the same order, each with its path: visit(std::string path, std::shared_ptr<T>).
    template <class T, class F>
    void ForEachModelInGroup(const std::string& path, F&& visit);
    // Prepares a model: attachment storage and container, late linking, OnClonedModelCreated.
    std::shared_ptr<DataNode> InitModelClone(const std::shared_ptr<DataNode>& clone);
    std::shared_ptr<DynamicAttachmentsStorageModel::Container> GetDynamicAttachment(const std::string& modelPath) const;
    std::shared_ptr<DynamicAttachmentsStorageModel::Container> GetDynamicAttachment(const DataNode& sourceModel) const;
    void PerformLateLinking(IModelLinksProvider* linksContainer);

    // ---- loading
    // False when nothing could be read; unreadable data and failed storages throw (logged) to the caller.
    // `bytesRead`, when given, receives the file's bytes (a caller that copies the file reads it once).
    virtual bool LoadFromFile(const std::string& path, bool liteInitialization,
                              std::shared_ptr<const std::string>* bytesRead = nullptr);
    virtual bool LoadFromData(const std::string& data, bool liteInitialization);
    // JSON first (a failure is caught), then BSON (a failure reaches the caller).
    // Refuses unread (GameStateLoadError) a file past kMaxSaveBytes, and a BSON file whose length word is not
    // its size (a cut or padded file): such a file is judged by its first bytes alone.
    template <class T>
    static std::shared_ptr<T> DeserializeFromFile(const std::string& path,
                                                  std::shared_ptr<const std::string>* bytesRead = nullptr);
    static void CheckSaveFileSize(const std::string& path);
    // Every save the game writes ends with "savedShape", a digest of the names and kinds of all it holds (no
    // values): a group or member renamed or lost since it was written is damage that the reader, which takes
    // what is missing for a default, would not see. Refuses (GameStateLoadError) a BSON save whose digest does
    // not match; a save without one (JSON, or from before the digest) is not judged here.
    static inline const std::string SavedShapeName = "savedShape";
    static void CheckSavedShape(std::string_view bytes);
    // The BSON save document with its digest added (the last member of the root).
    static void AddSavedShape(engine::Bytes& bytes);
    // JSON text, Base64 of JSON text (wins when both read), then Base64 of BSON (a failure reaches the caller).
    template <class T>
    static std::shared_ptr<T> DeserializeFromData(std::string_view data);
    virtual std::shared_ptr<CurrentGameState> DeserializeFromFile(
        const std::string& path, std::shared_ptr<const std::string>* bytesRead = nullptr);
    virtual std::shared_ptr<CurrentGameState> DeserializeFromData(const std::string& data);

    // Takes src's dynamic root, then Init(onlyDynamic).
    void Init(const std::shared_ptr<CurrentGameState>& src, bool onlyDynamic);
    void Init(bool onlyDynamic);
    void InitStatic();
    // Parents and snapshots of the dynamic tree, then both storages read on two threads. Nothing of this
    // object changes when it throws.
    void InitDynamic();
    void DeserializeGenericDataStorage();
    void DeserializeDynamicAttachments();
    virtual void LoadStaticData();
    // Starts reading the static world data on a worker thread (it does not depend on the save), so that a
    // load decodes its save meanwhile; the next LoadStaticData takes the result, once. Dropped unused by
    // DropStaticWorldAhead, or when the resources folder changed in between.
    static void ReadStaticWorldAhead();
    static void DropStaticWorldAhead();

    // ---- saving
    // Merges changed and always-saved models and the two storages into the dynamic tree.
    void Save();
    // A spare copy of a save, written unflushed beside the save's own write and put in place once the save
    // is on disk (never when the save failed). `done(ok, error)` tells how the copy went.
    struct SpareCopy {
        std::string path;
        std::function<void(bool, const std::string&)> done;
    };
    // Writes the save document as BSON (flushed to disk), then takes the storages out of the dynamic root again.
    bool SerializeToFile(const std::string& path, const SpareCopy* copy = nullptr);
    bool SaveToFile(const std::string& path, const SpareCopy* copy = nullptr);
    bool SaveAndSerialize(const std::string& path);
    // Merges and encodes now; the file is written on a writer thread. False when the encoding failed.
    bool SaveToFileAsync(const std::string& path);
    // Blocks until every file write started by SaveToFileAsync has ended.
    static void WaitForAsyncSaves();
    // Writes a copy of a save file (flushed) on the save writer thread, in order with the saves and never
    // over a newer save of that file; `done(ok, error)` runs there.
    // `condition`, when given, runs there first: a reason it returns leaves the file as it was and goes to
    // `done(false, reason)`.
    static void WriteFileAsync(const std::string& path, std::shared_ptr<const std::string> bytes,
                               std::function<void(bool, const std::string&)> done,
                               std::function<std::string()> condition = nullptr);
    // Why the save document in `bytes` (BSON or JSON text) would not load whole, every part read at once
    // with the checks of a first use; "" when it would. For a copy that must hold a whole game.
    static std::string WholeReadFailure(std::string_view bytes);
    // Base64 of the BSON of `data`.
    template <class T>
    static std::string SerializeToData(const T& data) {
        return Serialization::SerializeBSONToString(data);
    }

    // ---- housekeeping
    void PurgeCache();
    static void Dispose();
    void InternalDispose();
    std::size_t GetImagesSizeInMemory() const;
    std::size_t GetCacheSize() const;
    std::size_t GetCacheImages() const;
    std::size_t GetStaticSize() const;
    std::size_t GetDynamicSize() const;

    // A save without its root is no game: it is refused, not read as a new player.
    static void Describe(engine::Schema<CurrentGameState>& s);

protected:
    void SetStaticDataRoot(std::shared_ptr<DataNode> root);

private:
    struct LoadedDynamic {
        std::shared_ptr<DataNode> root;
        std::shared_ptr<GenericDataStorageModel> generic;
        std::shared_ptr<DynamicAttachmentsStorageModel> attachments;
    };
    void InitWith(std::shared_ptr<DataNode> root, bool onlyDynamic);
    LoadedDynamic LoadDynamic(const std::shared_ptr<DataNode>& root);
    void CommitDynamic(LoadedDynamic loaded);
    static std::shared_ptr<GenericDataStorageModel> ReadGenericStorage(DataNode& root);
    static std::shared_ptr<DynamicAttachmentsStorageModel> ReadAttachmentsStorage(DataNode& root);
    // Encodes the document, with the storages in the dynamic root only while it is encoded.
    std::optional<engine::Bytes> EncodeSave(const std::string& path);
    void TakeOutStorages();
    // The merge's memory of where it put each model (see DataNode::ChildrenVersion).
    bool StillPlaced(const DataNode& model) const;
    void RecordPlacement(const std::string& path, DataNode& model) const;
    // Flushed; a failure is logged.
    static bool WriteSaveFile(const std::string& path, const engine::Bytes& bytes, std::uint64_t generation);
    static void SaveToFileThread(SaveThreadParam param, std::shared_ptr<const engine::Bytes> bytes,
                                 std::uint64_t generation);
    static std::shared_ptr<std::vector<std::shared_ptr<Timer>>> SavedTimersList();
    // Full paths of the nodes of the subtree that pass `isModel`, depth first, children in order.
    static std::vector<std::string> CollectModelPaths(const std::shared_ptr<DataNode>& group,
                                                      const std::function<bool(const DataNode&)>& isModel);

    mutable std::recursive_mutex saveLock_;
    std::shared_ptr<DataNode> staticDataRoot;
    std::shared_ptr<DataNode> dynamicDataRoot;
    engine::OrderedMap<std::string, std::shared_ptr<DataNode>> cache;
    std::shared_ptr<DynamicAttachmentsStorageModel> dynamicAttachmentsStorage;
    std::shared_ptr<GenericDataStorageModel> genericDataStorage;
};

// ---- templates

namespace detail {
// Only text that can be a JSON document is tried as JSON, so that a good BSON or Base64 load logs no parse error.
inline bool MayBeJsonDocument(std::string_view data) {
    std::size_t i = 0;
    if (data.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n')) ++i;
    return i < data.size() && data[i] == '{';
}
}  // namespace detail

template <class T>
std::shared_ptr<T> CurrentGameState::DeserializeFromFile(const std::string& path,
                                                         std::shared_ptr<const std::string>* bytesRead) {
    CheckSaveFileSize(path);
    const engine::serial::ReadingSource source(path);
    auto bytes = engine::files::ReadAll(path);
    // Missing or unreadable: the serialiser reports it.
    if (!bytes) return Serialization::DeSerializeBSON<T>(path);
    std::shared_ptr<T> read;
    if (detail::MayBeJsonDocument(*bytes)) {
        try {
            read = Serialization::DeSerializeFromData<T>(*bytes);
        } catch (const std::exception&) {
            // Logged by the serialiser; the BSON attempt follows.
        }
    }
    if (!read) CheckSavedShape(*bytes);
    // Shared: the models read their parts of these bytes as they are first used.
    auto shared = std::make_shared<const std::string>(std::move(*bytes));
    if (!read) read = engine::serial::FromBsonDeferred<T>(shared, kKeptFromLevel);
    if (bytesRead) *bytesRead = std::move(shared);
    return read;
}

template <class T>
std::shared_ptr<T> CurrentGameState::DeserializeFromData(std::string_view data) {
    std::shared_ptr<T> read;
    if (detail::MayBeJsonDocument(data)) {
        try {
            read = Serialization::DeSerializeFromData<T>(data);
        } catch (const std::exception&) {
        }
    }
    if (auto decoded = engine::base64::Decode(data); decoded && detail::MayBeJsonDocument(*decoded)) {
        try {
            if (auto fromBase64 = Serialization::DeSerializeFromData<T>(*decoded)) read = std::move(fromBase64);
        } catch (const std::exception&) {
        }
    }
    if (!read) read = Serialization::DeSerializeBSONFromData<T>(data);
    return read;
}

template <class T, class F>
void CurrentGameState::ForEachModelInGroup(const std::string& path, F&& visit) {
    std::shared_ptr<DataNode> staticGroup;
    std::shared_ptr<DataNode> dynamicGroup;
    {
        std::lock_guard lock(saveLock_);
        if (staticDataRoot) staticGroup = staticDataRoot->Find(path);
        if (dynamicDataRoot) dynamicGroup = dynamicDataRoot->Find(path);
    }
    const auto isModel = [](const DataNode& node) {
        if (typeid(node) == typeid(DataNode)) return false;  // plain grouping nodes never count
        if constexpr (std::is_same_v<T, DataNode>)
            return true;
        else
            return dynamic_cast<const T*>(&node) != nullptr;
    };
    std::vector<std::string> paths = CollectModelPaths(staticGroup, isModel);
    if (auto saved = CollectModelPaths(dynamicGroup, isModel); !saved.empty()) {
        std::unordered_set<std::string> known(paths.begin(), paths.end());
        for (auto& p : saved)
            if (known.insert(p).second) paths.push_back(std::move(p));
    }
    for (auto& p : paths)
        if (auto m = GetModel<T>(p)) visit(std::move(p), std::move(m));
}

template <class T>
std::vector<std::shared_ptr<T>> CurrentGameState::GetAllModelsInGroup(const std::string& path) {
    std::vector<std::shared_ptr<T>> models;
    ForEachModelInGroup<T>(path, [&models](std::string, std::shared_ptr<T> m) { models.push_back(std::move(m)); });
    return models;
}
