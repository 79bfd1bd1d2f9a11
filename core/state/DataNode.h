#pragma once
// One named node of a game-data tree and the base class of every model. A node holds its children by name
// (in insertion order), a BSON snapshot of itself taken after loading (the source of clones and the base of
// change detection), a reference to the save-wide attachment storage (the game state owns it) with its own
// container of attached records, and links to named timers.
//
// A node read from a save or the world data keeps its children encoded until they are first used (most
// of a large tree is never touched in a run): the first access reads them, one level at a time, and a save
// writes children never read back as they were read.
//
// Nodes live in std::shared_ptr (the codec makes them so); a child's parent is a weak back-link. Dotted
// paths name nodes from just below a root; a name containing "." cannot be reached through a path.
//
// Locking: every child dictionary has its own re-entrant lock. Find, GetNode, both AddNodes, SetNode(node)
// and RemoveNode hold the lock of the dictionary they read or change; Sync, GetFullPaths, the snapshot and
// the attached-data operations take none and belong to the thread that owns the models.
//
// Every change to a child dictionary (and every hand-out of it for writing) gives the node a new children
// version from one process-wide counter, so an unchanged version proves that the same children sit under the
// same names; the game state's merge uses it to skip models already in place.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/state/GenericDataContainer.h"
#include "core/state/ICloneable.h"
#include "core/state/IModelLink.h"
#include "core/timers/Timer.h"
#include "platform/serial/Serial.h"

class DynamicAttachmentsStorageModel;

// Flags for data-editing tools; not saved and not used by the game.
class EditableNode {
public:
    bool selected = false;
    bool opened = false;

protected:
    ~EditableNode() = default;  // not deleted through this base
};

// A tree operation refused because it would break the tree (a child renamed onto a taken name).
class DataNodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Kept children of a node that cannot be read; `path` names the node with its root ("StaticRoot.Settings").
class UnreadableDataError : public std::runtime_error {
public:
    UnreadableDataError(std::string path, const std::string& reason)
        : std::runtime_error("The data below " + path + " cannot be read: " + reason), path_(std::move(path)) {}
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class DataNode : public EditableNode,
                 public ICloneable,
                 public IModelLinksProvider,
                 public ITimerLinked,
                 public std::enable_shared_from_this<DataNode> {
public:
    enum class NodeStorageType {
        Standart = 0,      // handed out as a clone of its snapshot; saved back only when changed
        AlwaysStatic = 1,  // shipped data only: never cloned, never saved
        AlwaysSave = 2,    // handed out as the node itself; saved at every save
    };

    using Children = engine::OrderedMap<std::string, std::shared_ptr<DataNode>>;
    using AttachedData = GenericDataContainer<engine::serial::Any>;

    static inline const std::string TextIdPrefix = "ID_Text_";

    DataNode();
    explicit DataNode(std::string name);
    ~DataNode() override;
    DataNode(const DataNode&) = delete;
    DataNode& operator=(const DataNode&) = delete;

    // ---- accessors
    virtual const std::string& Name() const { return name; }
    // Stores the value only when it differs. The parent's dictionary keeps the old key until Sync.
    virtual void SetName(std::string value);
    std::shared_ptr<DataNode> Parent() const;
    // The child dictionary (made on first use; leaves keep none); hold NestedDataLock() while using it where
    // other threads may change it. The writable form counts as a change of the children.
    Children& NestedData();
    const Children& NestedData() const;
    std::recursive_mutex& NestedDataLock() const;
    // The save-wide storage is owned by the game state; a model only refers to it (null once it is gone).
    std::shared_ptr<DynamicAttachmentsStorageModel> DynamicAttachmentsStorage() const {
        return dynamicAttachmentsStorage.lock();
    }
    void SetDynamicAttachmentsStorage(const std::shared_ptr<DynamicAttachmentsStorageModel>& storage);
    const std::shared_ptr<AttachedData>& AttachedDynamicData() const { return attachedDynamicData; }
    void SetAttachedDynamicData(std::shared_ptr<AttachedData> data);
    virtual NodeStorageType StorageType() const { return NodeStorageType::Standart; }
    bool WasCloned() const { return wasCloned; }
    bool WasChanged() const { return wasChanged; }
    bool IsDeserialized() const { return deserialized; }
    // The snapshot (taken now when a load left it to first use); null when none was taken.
    const std::optional<engine::Bytes>& OrgImage() const {
        TakePendingImage();
        return orgImage;
    }

    // ---- tree operations
    // The descendant at a dotted path; null when a segment is missing. "" names a child called "".
    std::shared_ptr<DataNode> Find(std::string_view path) const;
    template <class T>
    std::shared_ptr<T> Find(std::string_view path) const {
        return std::dynamic_pointer_cast<T>(Find(path));
    }
    std::shared_ptr<DataNode> GetNode(std::string_view nodeName) const;
    // Adds under the node's own name and sets its parent; null (nothing changed) when the name is taken.
    std::shared_ptr<DataNode> AddNode(const std::shared_ptr<DataNode>& node);
    // Adds below the node at `path`, creating missing plain nodes on the way; returns the child already
    // there under the node's name instead of adding.
    std::shared_ptr<DataNode> AddNode(std::string_view path, const std::shared_ptr<DataNode>& node);
    // Puts the node under its own name, replacing a child of that name; the node's parent is not touched.
    std::shared_ptr<DataNode> SetNode(const std::shared_ptr<DataNode>& node);
    // Puts the node at a full path: under the node reached by all segments but the last, by its own name.
    std::shared_ptr<DataNode> SetNode(std::string_view path, const std::shared_ptr<DataNode>& node);
    // Removes the child of the node's name, if any, and clears that child's parent.
    void RemoveNode(const std::shared_ptr<DataNode>& node);
    // Removes the node at `path` from the node that holds it; nothing when it is missing.
    void RemoveNode(std::string_view path);
    // Re-keys children whose name changed (in every descendant too with deepSync). Throws DataNodeError,
    // changing nothing at that level, when a new name is already taken.
    void Sync(bool deepSync);

    std::string GetFullPath() const { return GetFullPath(false); }
    // With includeRoot the root's own name leads the path.
    std::string GetFullPath(bool includeRoot) const;
    void GetFullPaths(std::unordered_map<const DataNode*, std::string>& paths) const;
    // The topmost ancestor; null for a node without parent.
    std::shared_ptr<DataNode> GetRoot() const;
    // The node named by the first `stage` segments of the full path with the root (stage 1: the root).
    std::shared_ptr<DataNode> GetParent(int stage) const;
    static std::string GetDataNodeNameFromPath(std::string_view path);

    // ---- snapshots, clones and change detection
    // The node's BSON form with its subtree; null on failure (logged).
    std::optional<engine::Bytes> Serialize() const;
    // Takes the snapshot; only Standart nodes keep one.
    void CreateOrgImage();
    // True when the node counts as unchanged since its snapshot; a difference, once seen, latches.
    virtual bool Compare();
    // A new node of this class read back from the snapshot and prepared by InitClone; null without one.
    std::shared_ptr<DataNode> CreateClone();
    virtual void InitClone(DataNode& clone);
    // A clone from a fresh snapshot (the old snapshot is kept).
    std::shared_ptr<ICloneable> Clone() override;
    virtual std::shared_ptr<DataNode> CloneNode();
    std::shared_ptr<DataNode> CloneNode(const std::string& newName);
    // The last step of a model's preparation by the game state: the base takes the snapshot.
    virtual void OnClonedModelCreated();

    // ---- loading hooks
    // Sets parents breadth-first and runs Deserialized once per node of the subtree.
    void OnDeserialized();
    // The base marks a Standart model for its snapshot (plain grouping nodes take none), which is taken at its
    // first use (a clone, a comparison): most loaded models are never fetched, and a snapshot of each would
    // double the memory of a loaded state. Overrides call it after their own fix-ups.
    virtual void Deserialized();

    // ---- links (none by default)
    ModelLinks GetLinks() override { return {}; }
    void OnLinked() override {}
    std::string ProviderText() const override;

    // ---- attached dynamic data (kept in the attachment storage under the node's full path)
    // Adds unless the name is taken; nothing without an attachment storage.
    void AddDynamicModel(const std::string& dataTypeName, engine::serial::Any data);
    template <class T>
    std::shared_ptr<T> GetDynamicModelData(const std::string& dataTypeName) const {
        if (!attachedDynamicData) return nullptr;
        const engine::serial::Any* v = attachedDynamicData->Data().Find(dataTypeName);
        return v ? v->As<T>() : nullptr;
    }
    // The datum, made by `allocator` when missing and replaced when of another type; null without an
    // attachment storage (the allocator is not called then).
    template <class T>
    std::shared_ptr<T> GetSafeDynamicModelData(const std::string& dataTypeName,
                                               const std::function<std::shared_ptr<T>()>& allocator = nullptr) {
        if (!DynamicAttachmentsStorage()) return nullptr;
        if (auto found = GetDynamicModelData<T>(dataTypeName)) return found;
        // A datum of another type under the name is replaced, never kept beside the new one.
        if (attachedDynamicData && attachedDynamicData->ContainsDataType(dataTypeName))
            RemoveDynamicModelData(dataTypeName);
        if (!allocator) return nullptr;
        AddDynamicModel(dataTypeName, engine::serial::Any(allocator()));
        return GetDynamicModelData<T>(dataTypeName);
    }
    void RemoveDynamicModelData(const std::string& dataTypeName);

    // ---- linked timers (links are attached data "TimerLink" + timer name)
    // The linked timer; null with `finished` true, once, when the link outlived its timer.
    std::shared_ptr<Timer> GetLinkedTimer(const std::string& timerName, bool& finished);
    std::shared_ptr<Timer> GetLinkedTimer(const std::string& timerName);
    void AddLinkedTimer(const std::shared_ptr<TimerLinkData>& tld);
    void RemoveLinkedTimer(const std::string& timerName) override;

    // ---- other
    virtual std::string GetDefaultLocalizationID() const;
    // Total length of the snapshots held by the node and its descendants (none yet taken counts 0); diagnostics.
    std::size_t GetImageSize() const;
    std::size_t GetSingleImageSize() const { return orgImage ? orgImage->size() : 0; }

    static void Describe(engine::Schema<DataNode>& s);
    // True while the children are still kept encoded, as they were read.
    bool HasUnreadChildren() const { return hasKept_.load(std::memory_order_acquire); }
    // True when the kept children were found unreadable: they stay as they were read, every save writes
    // them back unchanged, and the node shows only what was put into it since (never saved).
    bool HasUnreadableChildren() const;
    // Reads every kept part of the subtree now, breadth first. Throws UnreadableDataError for the first
    // part that cannot be read (it stays kept, as on first use).
    void ReadAllKept() const;
    // The node's kept children when every one of them reads (a check that builds them aside and drops
    // them); null when none are kept or they cannot be read. For taking the same part from another copy.
    std::shared_ptr<const engine::serial::Deferred> ReadableKeptChildren() const;
    // Asked when kept children turn out unreadable on first use: the same children from another copy (as
    // ReadableKeptChildren gives them), which are taken instead, or null, which leaves them kept unreadable.
    // `error` says why they cannot be read. Runs on the reading thread, under the node's lock.
    static inline std::function<std::shared_ptr<const engine::serial::Deferred>(const DataNode& node,
                                                                                const std::string& error)>
        OnUnreadableKept;

    // Never repeats in a run: a node made later at a freed node's address has a newer version.
    std::uint64_t ChildrenVersion() const { return childrenVersion_.load(std::memory_order_acquire); }

protected:
    std::string name;
    std::weak_ptr<DynamicAttachmentsStorageModel> dynamicAttachmentsStorage;
    std::shared_ptr<AttachedData> attachedDynamicData;
    // Mutable for the snapshot left to first use; like every snapshot operation it belongs to the models' thread.
    mutable std::optional<engine::Bytes> orgImage;
    mutable bool imagePending_ = false;
    bool wasCloned = false;
    bool wasChanged = false;
    bool deserialized = false;

private:
    friend class CurrentGameState;
    void SetParent(std::weak_ptr<DataNode> parent);
    void TakePendingImage() const;
    const Children& ChildrenForWrite() const { return NestedData(); }
    void SetChildrenFromRead(Children children);
    std::shared_ptr<const engine::serial::Deferred> KeptChildren() const;
    void KeepChildren(std::shared_ptr<const engine::serial::Deferred> kept);
    // Reads the kept children, if any (under the dictionary's lock). Children that cannot be read are offered
    // to OnUnreadableKept; when no other copy comes they stay kept, so a save writes them back as they were,
    // and the node shows none. The reason is given in `error` when asked for.
    void ReadKeptChildren(std::string* error = nullptr) const;
    void ChildrenChanged();
    // The game state's own storages enter and leave the dynamic root at every save without a new version:
    // only their own key changes, and no model is placed below them.
    void AttachWithoutVersion(const std::shared_ptr<DataNode>& node);
    void DetachWithoutVersion(const std::string& childName);


    std::unique_ptr<Children> nestedData;
    // The children as read, until first used; guarded by the dictionary's lock, hasKept_ tells without it.
    mutable std::shared_ptr<const engine::serial::Deferred> keptChildren_;
    mutable std::atomic<bool> hasKept_{false};
    mutable bool keptUnreadable_ = false;
    mutable std::string keptError_;  // why the kept children cannot be read
    std::atomic<std::uint64_t> childrenVersion_;
    // Where the last merge put this model: the holders from the root down, each with the children version it
    // had then. Unchanged versions from the root down mean the model is still at that place.
    std::vector<std::pair<const DataNode*, std::uint64_t>> placedHolders_;
    std::weak_ptr<DataNode> parent_;
    // Made on first use: most leaves are never locked, and a lock is five times the size of a pointer.
    mutable std::atomic<std::recursive_mutex*> nestedLock_{nullptr};
    // Set once the game state has prepared this object as a live model.
    bool prepared_ = false;
};
