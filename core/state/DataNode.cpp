/*
 * Keeps a tree of named nodes that dotted paths address, with each node's children filed by name
 * in a dictionary. Children may first arrive as an unread serialized piece, which the tree
 * operations turn into nodes when they need them. A recursive lock made on demand guards a node's
 * children in the lookups and edits, while parent links sit behind separate small locks. Loading
 * runs the hooks from parent to child, setting parent links on the way and marking typed nodes for
 * a snapshot. That snapshot is the baseline for detecting changes and the source for clones.
 * Timers are tied to a node through entries in its attached dynamic data.
 */
#include "core/state/DataNode.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <thread>
#include <utility>

#include "core/startup/InstancesManager.h"
#include "core/startup/LogThread.h"
#include "core/state/DynamicAttachmentsStorageModel.h"
#include "core/timers/BaseGameController.h"
#include "platform/base/Log.h"
#include "platform/base/Threads.h"

namespace {

// Parent links are read and written under a small leaf lock picked by address: a lock that is never held
// while taking another, so it cannot take part in a deadlock, and costs a node no memory.
std::mutex& ParentLock(const void* node) {
    // Different nodes can share one of these 64 locks, and std::mutex is not recursive, so a
    // thread holding one parent lock must not ask for a second, even for another node.
    static std::array<std::mutex, 64> locks;
    // The shift drops the low address bits, which alignment tends to make equal for all nodes and
    // which would crowd them onto few locks.
    return locks[(reinterpret_cast<std::uintptr_t>(node) >> 4) % locks.size()];
}

// The parts are views into the given text, which must outlive them. There is always at least one
// part: an empty path gives one empty part, and "a." gives "a" and "".
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        if (dot == std::string_view::npos) {
            parts.push_back(path.substr(start));
            return parts;
        }
        parts.push_back(path.substr(start, dot - start));
        start = dot + 1;
    }
}

// Joins the first count parts, so passing one less than the size gives the path of the holder:
// "a.b.c" with count 2 becomes "a.b".
std::string JoinPath(const std::vector<std::string_view>& parts, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) out += '.';
        out.append(parts[i]);
    }
    return out;
}

std::atomic<std::uint64_t>& VersionCounter() {
    static std::atomic<std::uint64_t> counter{0};
    return counter;
}

// All nodes draw from one counter, so a version number is never handed to two nodes or to two
// states of one node. Relaxed order is enough, because uniqueness needs just the atomic add. The
// first value given out is 1.
std::uint64_t NextVersion() { return VersionCounter().fetch_add(1, std::memory_order_relaxed) + 1; }

bool OnMainThread() {
    // A negative id counts as being on the main thread, whichever thread asks.
    return InstancesManager::MainThreadID < 0 || engine::CurrentThreadId() == InstancesManager::MainThreadID;
}

}  // namespace

DataNode::DataNode() : childrenVersion_(NextVersion()) {}
DataNode::DataNode(std::string nodeName) : name(std::move(nodeName)), childrenVersion_(NextVersion()) {}
// The node owns the lock that NestedDataLock() may have made; the temporary owner deletes it, and
// a null pointer, when none was made, is fine.
DataNode::~DataNode() { std::unique_ptr<std::recursive_mutex> owned(nestedLock_.load(std::memory_order_acquire)); }

// Makes the lock on first use, so a node whose children are never locked does not carry one.
// Threads may race here: one exchange wins, the losers free their own copy, and everyone uses the
// winner's.
std::recursive_mutex& DataNode::NestedDataLock() const {
    std::recursive_mutex* lock = nestedLock_.load(std::memory_order_acquire);
    if (lock) return *lock;
    auto fresh = std::make_unique<std::recursive_mutex>();
    // The release from the unique_ptr happens only once the exchange has succeeded; a failed
    // exchange loads the winner's pointer into lock instead.
    if (nestedLock_.compare_exchange_strong(lock, fresh.get(), std::memory_order_acq_rel)) return *fresh.release();
    return *lock;  // another thread made it first
}

// Asking for the changeable dictionary counts as a change even if nothing is altered afterwards.
// Code that just reads should use the const overload, which leaves the version alone and creates
// no dictionary.
DataNode::Children& DataNode::NestedData() {
    ReadKeptChildren();
    // Unreadable kept children are never given up for what the caller puts here: saves write them back as
    // they were read, and what is put here lives only in this run.
    if (!nestedData) nestedData = std::make_unique<Children>();
    ChildrenChanged();  // the caller may change it
    return *nestedData;
}

void DataNode::ChildrenChanged() { childrenVersion_.store(NextVersion(), std::memory_order_release); }

// Files the node like AddNode() but leaves the children version as it was. If the name is taken,
// the present child stays and the given node's parent link is not touched.
void DataNode::AttachWithoutVersion(const std::shared_ptr<DataNode>& node) {
    if (!node) return;
    ReadKeptChildren();
    {
        std::lock_guard lock(NestedDataLock());
        if (!nestedData) nestedData = std::make_unique<Children>();
        if (!nestedData->try_emplace(node->Name(), node).second) return;
    }
    node->SetParent(weak_from_this());
}

void DataNode::DetachWithoutVersion(const std::string& childName) {
    // Declared outside the locked block so that, if this is the last reference, the child and its
    // subtree are destroyed after the lock is released.
    std::shared_ptr<DataNode> removed;
    ReadKeptChildren();
    {
        std::lock_guard lock(NestedDataLock());
        if (!nestedData) return;
        auto it = nestedData->find(childName);
        if (it == nestedData->end()) return;
        removed = std::move(it->second);
        nestedData->erase(it);
    }
    if (removed) removed->SetParent({});
}

const DataNode::Children& DataNode::NestedData() const {
    static const Children kNone;
    ReadKeptChildren();
    return nestedData ? *nestedData : kNone;
}

// Takes children that were read in full, replacing both the present ones and any kept piece. An
// empty set is stored as a null pointer, so readers of nestedData must allow for null.
void DataNode::SetChildrenFromRead(Children children) {
    ChildrenChanged();
    keptChildren_.reset();
    hasKept_.store(false, std::memory_order_release);
    if (children.empty())
        nestedData.reset();
    else
        nestedData = std::make_unique<Children>(std::move(children));
}

std::shared_ptr<const engine::serial::Deferred> DataNode::KeptChildren() const {
    // This flag lets the common case, nothing kept, return without making or taking the lock. The
    // pointer itself is read under the lock.
    if (!hasKept_.load(std::memory_order_acquire)) return nullptr;
    std::lock_guard lock(NestedDataLock());
    return keptChildren_;
}

// Stores the serialized piece in place of children; ReadKeptChildren() turns it into nodes later.
// The unreadable mark is cleared because it belonged to the previous piece.
void DataNode::KeepChildren(std::shared_ptr<const engine::serial::Deferred> kept) {
    ChildrenChanged();
    nestedData.reset();
    keptUnreadable_ = false;
    keptChildren_ = std::move(kept);
    hasKept_.store(keptChildren_ != nullptr, std::memory_order_release);
}

bool DataNode::HasUnreadableChildren() const {
    if (!hasKept_.load(std::memory_order_acquire)) return false;
    std::lock_guard lock(NestedDataLock());
    return keptUnreadable_;
}

// Turns the kept piece into real children, once. On failure the piece stays, the error text is
// remembered, and later calls report that text without trying again.
void DataNode::ReadKeptChildren(std::string* error) const {
    if (!hasKept_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(NestedDataLock());
    // Checked again under the lock, since another thread may have finished the read between the
    // flag test above and this point.
    if (!keptChildren_) return;
    if (keptUnreadable_) {
        if (error) *error = keptError_;
        return;
    }
    Children children;
    try {
        engine::serial::ReadDeferred(*keptChildren_, children);
    } catch (const std::exception& e) {
        // Another copy of the same children (a backup of the save) may read where these do not.
        std::shared_ptr<const engine::serial::Deferred> other;
        // The handler runs while this node's lock is held. It may return another piece to try, or
        // null to leave the failure standing.
        if (OnUnreadableKept) other = OnUnreadableKept(*this, e.what());
        bool taken = false;
        if (other) {
            // The failed read may have left some entries behind, and they must not mix with those
            // of the second piece.
            children.clear();
            try {
                engine::serial::ReadDeferred(*other, children);
                keptChildren_ = std::move(other);
                taken = true;
            } catch (const std::exception&) {
            }
        }
        if (!taken) {
            keptUnreadable_ = true;
            keptError_ = e.what();
            if (error) *error = keptError_;
            engine::Debug::LogError("The data below " + GetFullPath(true) +
                                    " cannot be read; it is kept as it was saved: " + e.what());
            return;
        }
    }
    // The same children under the same names: the version stays.
    auto& self = const_cast<DataNode&>(*this);
    // Reading is logically const, as it changes the form of the children and not their content,
    // hence the cast.
    self.nestedData = children.empty() ? nullptr : std::make_unique<Children>(std::move(children));
    keptChildren_.reset();
    // Cleared last, with release order: a thread that sees the flag down skips the lock, so the
    // new dictionary must already be in place by then.
    hasKept_.store(false, std::memory_order_release);
    // Read after the node's own load hooks ran: the children get theirs now (before, the hooks' walk does it).
    if (deserialized && nestedData) {
        const std::weak_ptr<DataNode> parent = self.weak_from_this();
        for (const auto& [key, child] : *nestedData) {
            // A dictionary entry can hold a null child, so the walks over children test for it.
            if (!child) continue;
            // The link comes before the hooks, so that a hook asking for its path already gets the
            // full one.
            child->SetParent(parent);
            child->OnDeserialized();
        }
    }
}

// Reads the whole subtree level by level and throws UnreadableDataError, with the path, at the
// first node whose children cannot be read. Children read before that stay read.
void DataNode::ReadAllKept() const {
    // Paths are built on the way down: a tree just read has no parent links yet.
    std::deque<std::pair<std::shared_ptr<const DataNode>, std::string>> queue;
    const auto visit = [&](const DataNode& node, const std::string& path) {
        std::string error;
        node.ReadKeptChildren(&error);
        if (!error.empty()) throw UnreadableDataError(path, error);
        // The lock covers just the copying of child pointers into the queue. The queue shares
        // ownership, so a child removed by another thread meanwhile still exists when its turn
        // comes.
        std::lock_guard lock(node.NestedDataLock());
        if (node.nestedData)
            for (const auto& [key, child] : *node.nestedData)
                if (child) queue.emplace_back(child, path + "." + key);
    };
    visit(*this, GetFullPath(true));
    while (!queue.empty()) {
        // The entry is moved into locals before the pop, because visit() appends to the same queue
        // and popping destroys the front element.
        const auto [node, path] = std::move(queue.front());
        queue.pop_front();
        visit(*node, path);
    }
}

// Tests the kept piece by reading it into a throwaway dictionary and returns it only if that
// works. The node itself is unchanged, and the trial read runs without the lock, so other threads
// are not held up by it.
std::shared_ptr<const engine::serial::Deferred> DataNode::ReadableKeptChildren() const {
    std::shared_ptr<const engine::serial::Deferred> kept;
    {
        std::lock_guard lock(NestedDataLock());
        if (!hasKept_.load(std::memory_order_acquire) || keptUnreadable_) return nullptr;
        kept = keptChildren_;
    }
    if (!kept) return nullptr;
    try {
        Children children;
        engine::serial::ReadDeferred(*kept, children);
    } catch (const std::exception&) {
        return nullptr;
    }
    return kept;
}

// Changes the name alone. The parent's dictionary still files the node under the old key until
// Sync() is called on the parent.
void DataNode::SetName(std::string value) {
    if (name != value) name = std::move(value);
}

std::shared_ptr<DataNode> DataNode::Parent() const {
    std::lock_guard lock(ParentLock(this));
    return parent_.lock();
}

void DataNode::SetParent(std::weak_ptr<DataNode> parent) {
    std::lock_guard lock(ParentLock(this));
    parent_ = std::move(parent);
}

void DataNode::SetDynamicAttachmentsStorage(const std::shared_ptr<DynamicAttachmentsStorageModel>& storage) {
    dynamicAttachmentsStorage = storage;
}

void DataNode::SetAttachedDynamicData(std::shared_ptr<AttachedData> data) { attachedDynamicData = std::move(data); }

// ---- tree operations

std::shared_ptr<DataNode> DataNode::Find(std::string_view path) const {
    // Held for the whole walk in addition to each node's own lock. In the first step both are the
    // same lock, which works because it is recursive.
    std::lock_guard lock(NestedDataLock());
    const DataNode* current = this;
    std::shared_ptr<DataNode> found;
    std::size_t start = 0;
    while (true) {
        // For "a.b" the first round takes "a" and moves start to 2; the second finds no more dots,
        // takes "b" and returns that child. A missing or null child on the way ends the search
        // with null.
        const std::size_t dot = path.find('.', start);
        const std::string_view segment =
            path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        {
            // Each node's dictionary is read under its own lock, so a walk never sees a dictionary mid-change.
            std::lock_guard inner(current->NestedDataLock());
            current->ReadKeptChildren();
            const auto* child = current->nestedData ? current->nestedData->Find(segment) : nullptr;
            if (!child || !*child) return nullptr;
            found = *child;
        }
        current = found.get();
        if (dot == std::string_view::npos) return found;
        start = dot + 1;
    }
}

// Looks up one direct child by its whole name. A dot has no special meaning here, unlike in
// Find().
std::shared_ptr<DataNode> DataNode::GetNode(std::string_view nodeName) const {
    std::lock_guard lock(NestedDataLock());
    ReadKeptChildren();
    const auto* child = nestedData ? nestedData->Find(nodeName) : nullptr;
    return child ? *child : nullptr;
}

std::shared_ptr<DataNode> DataNode::AddNode(const std::shared_ptr<DataNode>& node) {
    if (!node) return nullptr;
    {
        std::lock_guard lock(NestedDataLock());
        // A taken name refuses the node: the child already there stays, and null tells the caller
        // so.
        if (!NestedData().try_emplace(node->Name(), node).second) return nullptr;
    }
    node->SetParent(weak_from_this());
    return node;
}

// Adds the node below the given path and creates missing steps as plain nodes. With path "a.b" and
// a node named "c", it first looks for "a.b.c". The caller must go on with the returned node,
// which may be one that was already there instead of the one passed in.
std::shared_ptr<DataNode> DataNode::AddNode(std::string_view path, const std::shared_ptr<DataNode>& node) {
    if (!node) return nullptr;
    std::lock_guard lock(NestedDataLock());
    std::string full(path);
    full += '.';
    full += node->Name();
    if (auto existing = Find(full)) return existing;

    std::shared_ptr<DataNode> current = shared_from_this();
    for (std::string_view segment : SplitPath(path)) {
        // Lookup and creation of a step share one hold of the lock, so no other thread can add the
        // same name in between.
        std::lock_guard step(current->NestedDataLock());
        auto next = current->GetNode(segment);
        if (!next) {
            next = std::make_shared<DataNode>(std::string(segment));
            current->AddNode(next);
        }
        current = std::move(next);
    }
    if (auto added = current->AddNode(node)) return added;
    // Someone else added a child of that name meanwhile: it is the node at that place.
    return current->GetNode(node->Name());
}

std::shared_ptr<DataNode> DataNode::SetNode(const std::shared_ptr<DataNode>& node) {
    if (!node) return nullptr;
    std::lock_guard lock(NestedDataLock());
    ReadKeptChildren();
    const auto* current = nestedData ? nestedData->Find(node->Name()) : nullptr;
    // Setting the child that is already there returns early, which also keeps the children version
    // unchanged.
    if (current && *current == node) return node;
    // A replacement leaves the new node's parent alone; an addition sets it.
    const bool adding = current == nullptr;
    NestedData().insert_or_assign(node->Name(), node);
    if (adding) node->SetParent(weak_from_this());
    return node;
}

// Walks to the holder and replaces the child there, or falls back to AddNode() when the place does
// not exist. For "a.b.c" the holder is "a.b". The child is filed under its own name, not under the
// last part of the path.
std::shared_ptr<DataNode> DataNode::SetNode(std::string_view path, const std::shared_ptr<DataNode>& node) {
    if (!node) return nullptr;
    const auto parts = SplitPath(path);
    const std::size_t n = parts.size();
    if (n < 2 || Find(path)) {
        std::shared_ptr<DataNode> current = shared_from_this();
        for (std::size_t i = 0; i + 1 < n && current; ++i) current = current->GetNode(parts[i]);
        if (current) return current->SetNode(node);
        // The holder vanished since the lookup: create it like a missing one.
    }
    return AddNode(JoinPath(parts, n - 1), node);
}

// Finds the child by the given node's name and does not compare pointers, so whichever child is
// filed under that name is removed and loses its parent link.
void DataNode::RemoveNode(const std::shared_ptr<DataNode>& node) {
    if (!node) return;
    std::shared_ptr<DataNode> removed;
    {
        std::lock_guard lock(NestedDataLock());
        ReadKeptChildren();
        if (!nestedData) return;
        auto it = nestedData->find(node->Name());
        if (it == nestedData->end()) return;
        removed = std::move(it->second);
        nestedData->erase(it);
        ChildrenChanged();
    }
    if (removed) removed->SetParent({});
}

void DataNode::RemoveNode(std::string_view path) {
    const auto parts = SplitPath(path);
    // The holder is the node reached by the path, not the removed node's parent link: a clone's parent
    // link points into the tree it was cloned from.
    std::shared_ptr<DataNode> holder = parts.size() < 2 ? shared_from_this() : Find(JoinPath(parts, parts.size() - 1));
    if (!holder) return;
    auto node = holder->GetNode(parts.back());
    if (node) holder->RemoveNode(node);
}

// Files renamed children under their present names again, and with deepSync does the same for the
// levels below. Throws if two children would end up under one name.
void DataNode::Sync(bool deepSync) {
    // Kept children are left as they are: they sit under the names they were saved with, as a fresh read
    // gives them.
    if (!nestedData) return;
    Children& children = *nestedData;
    // Keys are copied, because erasing an entry below destroys the key stored in it.
    std::vector<std::string> stale;
    for (const auto& [key, child] : children)
        if (child && child->Name() != key) stale.push_back(key);
    if (!stale.empty()) {
        // Check every new name first, so a refused re-keying changes nothing.
        std::unordered_map<std::string, int> taken;
        for (const auto& [key, child] : children) ++taken[key];
        // Old keys of renamed children count as free, so two children may swap names: "a" and "b"
        // both drop to 0 and each is claimed once. If only "a" is renamed to "b", the count of "b"
        // is still 1 and the check throws.
        for (const auto& key : stale) --taken[key];
        for (const auto& key : stale) {
            const std::string& newName = children.at(key)->Name();
            if (taken[newName]++ > 0)
                throw DataNodeError("Cannot re-key child \"" + key + "\" of " + GetFullPath(true) + " as \"" + newName +
                                    "\": the name is taken.");
        }
        std::vector<std::shared_ptr<DataNode>> moved;
        // All renamed children are taken out before any goes back in; otherwise, in a swap, the
        // first insert would overwrite the second child.
        for (const auto& key : stale) {
            auto it = children.find(key);
            moved.push_back(it->second);
            children.erase(it);
        }
        for (auto& child : moved) children.insert_or_assign(child->Name(), child);
        ChildrenChanged();
    }
    if (deepSync)
        for (const auto& [key, child] : children)
            if (child) child->Sync(true);
}

// Joins the names from the top down to this node. For node "c" under "b" under root "a", the
// result is "a.b.c" with the root and "b.c" without it.
std::string DataNode::GetFullPath(bool includeRoot) const {
    // The parents are gathered first and the names joined once: paths are asked for in every model walk.
    std::array<std::shared_ptr<DataNode>, 8> near;
    std::vector<std::shared_ptr<DataNode>> far;
    std::size_t count = 0;
    // Index 0 is the direct parent and the last index is the root. The first eight ancestors fit
    // in the array, so usual depths need no heap memory for the list; deeper ones go to the
    // vector.
    for (auto p = Parent(); p;) {
        auto next = p->Parent();
        if (count < near.size())
            near[count] = std::move(p);
        else
            far.push_back(std::move(p));
        ++count;
        p = std::move(next);
    }
    auto at = [&](std::size_t i) -> const DataNode& { return i < near.size() ? *near[i] : *far[i - near.size()]; };
    if (count == 0) {
        if (includeRoot) return Name();
        // A node without a parent may carry a dotted name of its own; without the root, "a.b"
        // gives "b", and a name with no dot is returned whole.
        const std::size_t dot = Name().find('.');
        return dot == std::string::npos ? Name() : Name().substr(dot + 1);
    }
    // Without the root, its name and the dot after it are left out.
    const std::size_t top = includeRoot ? count : count - 1;
    std::size_t length = Name().size();
    for (std::size_t i = 0; i < top; ++i) length += at(i).Name().size() + 1;
    std::string path;
    path.reserve(length);
    for (std::size_t i = top; i-- > 0;) {
        path += at(i).Name();
        path += '.';
    }
    path += Name();
    return path;
}

// Adds an entry for this node and each descendant, reading kept children on the way. The keys are
// plain addresses and do not keep the nodes alive.
void DataNode::GetFullPaths(std::unordered_map<const DataNode*, std::string>& paths) const {
    paths.insert_or_assign(this, GetFullPath());
    for (const auto& [key, child] : NestedData())
        if (child) child->GetFullPaths(paths);
}

std::shared_ptr<DataNode> DataNode::GetRoot() const {
    auto p = Parent();
    // A node without a parent gets null, not itself, so callers must handle the root separately,
    // as GetParent() does.
    if (!p) return nullptr;
    while (auto up = p->Parent()) p = std::move(up);
    return p;
}

// Counts stages from the root down, not from this node up. For "a.b.c", stage 1 is "a", stage 2 is
// "a.b" and stage 3 is the place of this node itself; anything beyond, or below 1, gives null.
std::shared_ptr<DataNode> DataNode::GetParent(int stage) const {
    if (stage <= 0) return nullptr;
    auto root = GetRoot();
    if (!root) root = std::const_pointer_cast<DataNode>(shared_from_this());
    // Kept in a named variable because the parts below are views into it.
    const std::string full = GetFullPath(true);
    const auto parts = SplitPath(full);
    if (static_cast<std::size_t>(stage) > parts.size() || parts[0] != root->Name()) return nullptr;
    if (stage == 1) return root;
    std::vector<std::string_view> below(parts.begin() + 1, parts.begin() + stage);
    return root->Find(JoinPath(below, below.size()));
}

std::string DataNode::GetDataNodeNameFromPath(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    return std::string(dot == std::string_view::npos ? path : path.substr(dot + 1));
}

// ---- snapshots, clones and change detection

std::optional<engine::Bytes> DataNode::Serialize() const {
    try {
        return engine::serial::ToBson(*this);
    } catch (const std::exception& e) {
        const std::string message = "Failed to serialize node: " + GetFullPath() + ", " + e.what();
        engine::Debug::LogError(message);
        // Off the main thread the failure is also handed to the log thread's queue.
        if (!OnMainThread()) LogThread::Instance()->AddLogItem(message, "", engine::LogType::Error);
        return std::nullopt;
    }
}

// Makes the present state the baseline for Compare(). Other storage types keep no new image, and a
// failed serialization leaves the image empty.
void DataNode::CreateOrgImage() {
    imagePending_ = false;
    if (StorageType() != NodeStorageType::Standart) return;
    orgImage = Serialize();
    // Every Standart model keeps its snapshot for the whole run: keep no spare capacity of the writer.
    if (orgImage) orgImage->shrink_to_fit();
}

// Makes the snapshot that Deserialized() only marked as due. It shows the node as it is at this
// call, so a change made earlier becomes part of the baseline.
void DataNode::TakePendingImage() const {
    if (imagePending_) const_cast<DataNode*>(this)->CreateOrgImage();
}

// Returns true when the node counts as unchanged. AlwaysStatic is always unchanged and AlwaysSave
// always changed; Standart compares the serialized bytes with the baseline.
bool DataNode::Compare() {
    switch (StorageType()) {
        case NodeStorageType::AlwaysStatic:
            return true;
        case NodeStorageType::AlwaysSave:
            Serialize();  // a failure is logged like any other
            return false;
        case NodeStorageType::Standart:
            break;
    }
    TakePendingImage();
    // Having no baseline counts as changed. Once a difference was found, wasChanged answers
    // directly and the node is not serialized again.
    if (!orgImage || wasChanged) return false;
    const auto now = Serialize();
    // If the present state cannot be serialized, there is nothing to compare and the node is
    // reported as unchanged.
    if (!now) return true;
    if (*now == *orgImage) return true;
    wasChanged = true;
    return false;
}

// Builds the clone from the snapshot, not from the present state, so later changes are missing
// from it. Returns null when there is no snapshot or it cannot be read.
std::shared_ptr<DataNode> DataNode::CreateClone() {
    TakePendingImage();
    if (!orgImage) return nullptr;
    std::shared_ptr<DataNode> clone;
    try {
        // The runtime type is passed so that a derived node is cloned as its own type.
        clone = engine::serial::FromBsonAs<DataNode>(orgImage->View(), typeid(*this));
    } catch (const std::exception& e) {
        engine::Debug::LogError("Failed to clone node: " + GetFullPath() + ", " + e.what());
        return nullptr;
    }
    if (clone) InitClone(*clone);
    return clone;
}

void DataNode::InitClone(DataNode& clone) {
    clone.wasCloned = true;
    clone.wasChanged = wasChanged;
    std::weak_ptr<DataNode> p;
    {
        // Released before SetParent() takes the clone's lock: both addresses may map to the same
        // mutex, and nesting them would then hang.
        std::lock_guard lock(ParentLock(this));
        p = parent_;
    }
    clone.SetParent(std::move(p));
}

// Clones the present state by taking a temporary snapshot, then puts back the old baseline and
// pending mark, so change detection is not affected.
std::shared_ptr<ICloneable> DataNode::Clone() {
    const bool pending = imagePending_;
    auto previous = std::move(orgImage);
    // A moved-from optional still counts as holding a value. Without the reset, a node for which
    // CreateOrgImage() returns early would be cloned from that leftover.
    orgImage.reset();
    CreateOrgImage();
    auto clone = CreateClone();
    orgImage = std::move(previous);
    imagePending_ = pending;
    return clone;
}

std::shared_ptr<DataNode> DataNode::CloneNode() { return CreateClone(); }

// Unlike the overload without a name, this one goes through Clone() and so copies the present
// state. The clone is renamed but not added to any dictionary.
std::shared_ptr<DataNode> DataNode::CloneNode(const std::string& newName) {
    auto clone = std::dynamic_pointer_cast<DataNode>(Clone());
    if (clone) clone->SetName(newName);
    return clone;
}

void DataNode::OnClonedModelCreated() { CreateOrgImage(); }

// ---- loading hooks

void DataNode::OnDeserialized() {
    // An explicit queue handles parents before their children and avoids recursion on deep trees.
    // A node already marked is skipped together with what lies below it.
    std::deque<DataNode*> queue{this};
    while (!queue.empty()) {
        DataNode* node = queue.front();
        queue.pop_front();
        if (node->deserialized) continue;
        // The hook runs before the mark is set. If it reads this node's kept children,
        // ReadKeptChildren() sees the mark still down and leaves their hooks to the loop below.
        node->Deserialized();
        node->deserialized = true;
        const auto self = node->weak_from_this();
        // Only the children read so far: kept ones get their hooks when they are read.
        if (!node->nestedData) continue;
        for (const auto& [key, child] : *node->nestedData) {
            if (!child) continue;
            child->SetParent(self);
            queue.push_back(child.get());
        }
    }
}

void DataNode::Deserialized() {
    // Serializing is put off until the image is needed, which keeps loading cheap. Plain DataNode
    // objects, which just hold the tree together, are not marked.
    if (StorageType() == NodeStorageType::Standart && typeid(*this) != typeid(DataNode)) imagePending_ = true;
}

std::string DataNode::ProviderText() const { return IModelLinksProvider::ProviderText() + " " + GetFullPath(); }

// ---- attached dynamic data

void DataNode::AddDynamicModel(const std::string& dataTypeName, engine::serial::Any data) {
    const auto storage = DynamicAttachmentsStorage();
    if (!storage) return;
    // The attachment is created with the first entry. An entry already stored under the same type
    // name is kept, and the new data is dropped.
    if (!attachedDynamicData) attachedDynamicData = storage->AddAttachmentToModel(*this);
    attachedDynamicData->Data().try_emplace(dataTypeName, std::move(data));
}

void DataNode::RemoveDynamicModelData(const std::string& dataTypeName) {
    if (attachedDynamicData) attachedDynamicData->Remove(dataTypeName);
}

// ---- linked timers

std::shared_ptr<Timer> DataNode::GetLinkedTimer(const std::string& timerName, bool& finished) {
    // Null with finished set means a link existed but its timer is gone; null without it means
    // there was no usable link.
    finished = false;
    if (!attachedDynamicData) return nullptr;
    const std::string key = TimerLinkData::DataTypeName + timerName;
    const engine::serial::Any* datum = attachedDynamicData->Data().Find(key);
    if (!datum) return nullptr;
    if (auto link = datum->As<TimerLinkData>()) {
        if (auto timer = BaseGameController::Instance()->GetTimer(link->timerName)) {
            // A link read from a save is not yet known to its timer: without this, the timer's end would leave
            // the link behind, and the next start would take the finished timer's end for a second one.
            timer->LinkWithModel(this);
            return timer;
        }
        finished = true;
    }
    // Reached when the timer is gone or the entry has another type. The entry is dropped, so
    // finished is reported once and a new link can take the key.
    attachedDynamicData->Remove(key);
    return nullptr;
}

std::shared_ptr<Timer> DataNode::GetLinkedTimer(const std::string& timerName) {
    bool finished = false;
    return GetLinkedTimer(timerName, finished);
}

void DataNode::AddLinkedTimer(const std::shared_ptr<TimerLinkData>& tld) {
    // A link to a running timer is left as it is. The lookup also clears a dead link, which would
    // otherwise make AddDynamicModel() keep the old entry.
    if (!tld || GetLinkedTimer(tld->timerName)) return;
    AddDynamicModel(TimerLinkData::DataTypeName + tld->timerName, engine::serial::Any(tld));
    if (auto timer = BaseGameController::Instance()->GetTimer(tld->timerName)) timer->LinkWithModel(this);
}

void DataNode::RemoveLinkedTimer(const std::string& timerName) {
    // Drops the link alone; the timer itself is not stopped here.
    if (attachedDynamicData) attachedDynamicData->Remove(TimerLinkData::DataTypeName + timerName);
}

// ---- other

std::string DataNode::GetDefaultLocalizationID() const {
    std::string path = GetFullPath();
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix and avoids adding it twice.
    if (path.rfind(TextIdPrefix, 0) == 0) return path;
    return TextIdPrefix + path;
}

// Sums this node and its whole subtree, which also reads any kept children below it.
std::size_t DataNode::GetImageSize() const {
    std::size_t total = GetSingleImageSize();
    for (const auto& [key, child] : NestedData())
        if (child) total += child->GetImageSize();
    return total;
}

QM_SERIALIZABLE(DataNode, "DataNode, Quillmere");

// Parent links are not listed among the saved fields, which is why the loading hooks set them
// again. The four accessors let children be taken over either read in full or as a kept piece for
// later.
void DataNode::Describe(engine::Schema<DataNode>& s) {
    s.Base<IModelLinksProvider>()
        .Field("name", &DataNode::name)
        .Deferrable("nestedData", &DataNode::ChildrenForWrite, &DataNode::SetChildrenFromRead, &DataNode::KeptChildren,
                    &DataNode::KeepChildren);
}
