#include "core/state/CurrentGameState.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <exception>
#include <fstream>
#include <future>
#include <sstream>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

#include "core/diagnostics/Profiling.h"
#include "core/state/SerializedDataNode.h"
#include "core/state/SimpleModelLink.h"
#include "core/timers/BaseGameController.h"
#include "core/timers/TimerModel.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/WorkerPool.h"
#include "platform/engine/resources/Resources.h"

namespace {

struct InstanceSlot {
    std::mutex mutex;
    std::shared_ptr<CurrentGameState> instance;
};

InstanceSlot& Slot() {
    static InstanceSlot slot;
    return slot;
}

// Saves are numbered when they are encoded; a file is never overwritten by an older save, so a slow
// asynchronous write cannot replace a newer one. Each file has its own lock, so a write of one file on the
// writer thread never holds up a save of another.
struct SaveFiles {
    struct File {
        std::mutex mutex;
        std::uint64_t written = 0;
    };
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<File>> files;
    std::atomic<std::uint64_t> next{0};

    std::shared_ptr<File> Of(const std::string& path) {
        std::lock_guard lock(mutex);
        auto& file = files[path];
        if (!file) file = std::make_shared<File>();
        return file;
    }
};

SaveFiles& Files() {
    static SaveFiles files;
    return files;
}

// A thread that runs posted work in order: the save writer (asynchronous saves queue their bytes there and
// it writes them in order) and the world reader (the static world is read there while a load decodes its
// save; one long-lived thread, so its memory and parser stay warm). Each starts with its first work; a child
// process made by fork (which has none of its parent's threads) starts its own. Joined at exit after the
// queue has run.
class FileThread {
public:
    static FileThread& Writer() { return Instance<0>(); }
    static FileThread& Reader() { return Instance<1>(); }

    template <int Kind>
    static FileThread& Instance() {
        Files();  // made first, so it outlives the threads at exit
        static Holder holder;
        std::lock_guard lock(holder.mutex);
        // A forked child leaves its parent's thread (which it does not have) alone and makes its own.
        if (!holder.thread || holder.thread->pid_ != ::getpid()) holder.thread = new FileThread();
        return *holder.thread;
    }

    // Runs `work` on the writer thread, or here when no thread can be made.
    void Post(std::function<void()> work) {
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) {
                try {
                    thread_ = std::thread([this] { Loop(); });
                } catch (const std::system_error& e) {
                    engine::Debug::LogWarning(std::string("No thread for file work; doing it now: ") + e.what());
                }
            }
            if (thread_.joinable()) {
                queue_.push_back(std::move(work));
                wake_.notify_one();
                return;
            }
        }
        work();
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }

private:
    struct Holder {
        std::mutex mutex;
        FileThread* thread = nullptr;
        ~Holder() {
            if (thread && thread->pid_ == ::getpid()) delete thread;
        }
    };

    FileThread() : pid_(::getpid()) {}
    ~FileThread() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Loop() {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, with everything written
            auto work = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            lock.unlock();
            work();
            lock.lock();
            busy_ = false;
            if (queue_.empty()) idle_.notify_all();
        }
    }

    const pid_t pid_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    std::thread thread_;
    bool busy_ = false;
    bool stopping_ = false;
};

std::size_t CountNodes(const std::shared_ptr<DataNode>& root) {
    if (!root) return 0;
    std::size_t count = 0;
    std::vector<const DataNode*> stack{root.get()};
    while (!stack.empty()) {
        const DataNode* node = stack.back();
        stack.pop_back();
        ++count;
        std::lock_guard lock(node->NestedDataLock());
        for (const auto& [key, child] : node->NestedData())
            if (child) stack.push_back(child.get());
    }
    return count;
}

}  // namespace

CurrentGameState::CurrentGameState() : dynamicDataRoot(std::make_shared<DataNode>(DynamicRootName)) {}

CurrentGameState::~CurrentGameState() = default;

// ---- access

std::shared_ptr<CurrentGameState> CurrentGameState::Instance() {
    std::shared_ptr<CurrentGameState> current;
    {
        std::lock_guard lock(Slot().mutex);
        current = Slot().instance;
    }
    if (!current) engine::Debug::LogWarning("CurrentGameState instance is null!");
    return current;
}

bool CurrentGameState::IsExist() {
    std::lock_guard lock(Slot().mutex);
    return Slot().instance != nullptr;
}

std::shared_ptr<DataNode> CurrentGameState::StaticDataRoot() const {
    std::lock_guard lock(saveLock_);
    return staticDataRoot;
}

std::shared_ptr<DataNode> CurrentGameState::DynamicDataRoot() const {
    std::lock_guard lock(saveLock_);
    return dynamicDataRoot;
}

std::shared_ptr<DynamicAttachmentsStorageModel> CurrentGameState::DynamicAttachmentsStorage() const {
    std::lock_guard lock(saveLock_);
    return dynamicAttachmentsStorage;
}

std::shared_ptr<GenericDataStorageModel> CurrentGameState::GenericDataStorage() const {
    std::lock_guard lock(saveLock_);
    return genericDataStorage;
}

void CurrentGameState::SetStaticDataRoot(std::shared_ptr<DataNode> root) {
    std::lock_guard lock(saveLock_);
    staticDataRoot = std::move(root);
}

std::shared_ptr<DataNode> CurrentGameState::GetModel(const std::string& path) {
    // The whole fetch holds the save lock: a merge on another thread must not meet a model half prepared.
    std::lock_guard lock(saveLock_);
    if (const auto* cached = cache.Find(path)) return *cached;

    std::shared_ptr<DataNode> node = dynamicDataRoot ? dynamicDataRoot->Find(path) : nullptr;
    if (node && node->StorageType() == DataNode::NodeStorageType::AlwaysStatic) {
        dynamicDataRoot->RemoveNode(path);  // shipped data has no place in the save
        node = nullptr;
    }
    if (!node) {
        if (!staticDataRoot) return nullptr;
        node = staticDataRoot->Find(path);
        if (!node) return nullptr;
    }
    if (node->StorageType() == DataNode::NodeStorageType::Standart) {
        // A live model put into the save by an earlier merge is cloned as it is now: its snapshot dates from
        // its preparation and would drop every change made since.
        node = node->prepared_ ? std::dynamic_pointer_cast<DataNode>(node->Clone()) : node->CloneNode();
        if (!node) return nullptr;
    }
    cache.insert_or_assign(path, node);
    return InitModelClone(node);
}

std::shared_ptr<DataNode> CurrentGameState::InitModelClone(const std::shared_ptr<DataNode>& clone) {
    if (!clone) return nullptr;
    std::lock_guard lock(saveLock_);
    const auto storage = dynamicAttachmentsStorage;
    clone->SetDynamicAttachmentsStorage(storage);
    clone->SetAttachedDynamicData(storage ? storage->GetAttachmentForModel(clone->GetFullPath()) : nullptr);
    PerformLateLinking(clone.get());
    if (const auto attached = clone->AttachedDynamicData()) {
        std::vector<engine::serial::Any> data;
        data.reserve(attached->Data().size());
        for (const auto& [key, datum] : attached->Data()) data.push_back(datum);
        for (const auto& datum : data)
            if (auto provider = datum.As<IModelLinksProvider>()) PerformLateLinking(provider.get());
    }
    clone->OnClonedModelCreated();
    clone->prepared_ = true;
    return clone;
}

std::shared_ptr<DynamicAttachmentsStorageModel::Container> CurrentGameState::GetDynamicAttachment(
    const std::string& modelPath) const {
    const auto storage = DynamicAttachmentsStorage();
    return storage ? storage->GetAttachmentForModel(modelPath) : nullptr;
}

std::shared_ptr<DynamicAttachmentsStorageModel::Container> CurrentGameState::GetDynamicAttachment(
    const DataNode& sourceModel) const {
    return GetDynamicAttachment(sourceModel.GetFullPath());
}

void CurrentGameState::PerformLateLinking(IModelLinksProvider* linksContainer) {
    if (!linksContainer) return;
    const ModelLinks links = linksContainer->GetLinks();
    for (const auto& link : links) {
        if (!link) {
            engine::Debug::LogWarning("Link is null: " + linksContainer->ProviderText());
            continue;
        }
        link->SetLinkedModel(GetModel(link->GetLinkPath()));
    }
}

std::vector<std::string> CurrentGameState::CollectModelPaths(const std::shared_ptr<DataNode>& group,
                                                             const std::function<bool(const DataNode&)>& isModel) {
    std::vector<std::string> paths;
    if (!group) return paths;
    // Each node's path is its parent's and its name, built on the way down rather than asked of every node.
    // The root's own name is not part of its children's paths.
    std::vector<std::pair<std::shared_ptr<DataNode>, std::string>> stack;
    stack.emplace_back(group, group->GetFullPath());
    bool top = !group->Parent();
    while (!stack.empty()) {
        auto [node, path] = std::move(stack.back());
        stack.pop_back();
        {
            std::lock_guard lock(node->NestedDataLock());
            const auto& children = std::as_const(*node).NestedData();
            // Pushed in reverse, so children come off the stack in dictionary order.
            for (auto it = children.end(); it != children.begin();) {
                --it;
                if (!it->second) continue;
                std::string child;
                if (!top) {
                    child.reserve(path.size() + 1 + it->second->Name().size());
                    (child += path) += '.';
                }
                child += it->second->Name();
                stack.emplace_back(it->second, std::move(child));
            }
        }
        top = false;
        if (isModel(*node)) paths.push_back(std::move(path));
    }
    return paths;
}

// ---- loading

namespace {
// A document read without error may still hold no game (the reader ignores what it does not know): one
// whose root is not the dynamic root, or whose root holds no group (every save the game writes holds its
// storages at least, and the start save its inventory), is refused rather than loaded as a new player.
void RequireGame(const CurrentGameState& read) {
    const auto root = read.DynamicDataRoot();
    if (!root || root->Name() != CurrentGameState::DynamicRootName)
        throw GameStateLoadError("the document holds no game: its root is not \"" + CurrentGameState::DynamicRootName +
                                 "\"");
    if (std::as_const(*root).NestedData().empty())
        throw GameStateLoadError("the document holds no game: its root \"" + CurrentGameState::DynamicRootName +
                                 "\" holds no group");
}
}  // namespace

bool CurrentGameState::LoadFromFile(const std::string& path, bool liteInitialization,
                                    std::shared_ptr<const std::string>* bytesRead) {
    auto read = DeserializeFromFile(path, bytesRead);
    if (!read) return false;
    RequireGame(*read);
    Init(read, liteInitialization);
    return true;
}

bool CurrentGameState::LoadFromData(const std::string& data, bool liteInitialization) {
    auto read = DeserializeFromData(data);
    if (!read) return false;
    RequireGame(*read);
    Init(read, liteInitialization);
    return true;
}

void CurrentGameState::CheckSaveFileSize(const std::string& path) {
    const std::int64_t size = engine::files::Size(path);
    if (size < 0) return;  // missing: the reader says so
    if (size > kMaxSaveBytes)
        throw GameStateLoadError("the file holds " + std::to_string(size) + " bytes, more than the " +
                                 std::to_string(kMaxSaveBytes) + " a save may hold; it is not read");
    // The first bytes tell a BSON document's length: a file of another size is cut short or has bytes after
    // the document, and is refused before it is read.
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    if (!in.read(head, sizeof head)) return;  // too short for BSON: the readers refuse it
    if (detail::MayBeJsonDocument(std::string_view(head, sizeof head))) return;
    std::uint32_t length = 0;
    for (int i = 3; i >= 0; --i) length = (length << 8) | static_cast<unsigned char>(head[i]);
    if (static_cast<std::int64_t>(length) != size)
        throw GameStateLoadError("the file holds " + std::to_string(size) + " bytes, but its BSON length word says " +
                                 std::to_string(length));
}

std::shared_ptr<CurrentGameState> CurrentGameState::DeserializeFromFile(const std::string& path,
                                                                        std::shared_ptr<const std::string>* bytesRead) {
    return DeserializeFromFile<CurrentGameState>(path, bytesRead);
}

std::shared_ptr<CurrentGameState> CurrentGameState::DeserializeFromData(const std::string& data) {
    return DeserializeFromData<CurrentGameState>(data);
}

void CurrentGameState::Init(const std::shared_ptr<CurrentGameState>& src, bool onlyDynamic) {
    InitWith(src ? src->DynamicDataRoot() : nullptr, onlyDynamic);
}

void CurrentGameState::Init(bool onlyDynamic) { InitWith(DynamicDataRoot(), onlyDynamic); }

void CurrentGameState::InitWith(std::shared_ptr<DataNode> root, bool onlyDynamic) {
    if (!root) root = std::make_shared<DataNode>(DynamicRootName);
    if (onlyDynamic) {
        CommitDynamic(LoadDynamic(root));
        return;
    }
    engine::Debug::Log("CGS Full Init");
    Profiling timer;
    // The dynamic part is read first and committed last, so a failed load leaves this object as it was.
    LoadedDynamic loaded = LoadDynamic(root);
    InitStatic();
    CommitDynamic(std::move(loaded));
    if (auto self = weak_from_this().lock()) {
        std::lock_guard lock(Slot().mutex);
        Slot().instance = std::move(self);
    } else {
        engine::Debug::LogError("CurrentGameState must be owned by a std::shared_ptr to become the instance.");
    }
    timer.EndProfile("CGS Full Init");
}

void CurrentGameState::InitStatic() {
    LoadStaticData();
    if (auto root = StaticDataRoot()) root->OnDeserialized();
}

void CurrentGameState::InitDynamic() { CommitDynamic(LoadDynamic(DynamicDataRoot())); }

void CurrentGameState::DeserializeGenericDataStorage() {
    auto root = DynamicDataRoot();
    if (!root) return;
    auto storage = ReadGenericStorage(*root);
    std::lock_guard lock(saveLock_);
    genericDataStorage = std::move(storage);
}

void CurrentGameState::DeserializeDynamicAttachments() {
    auto root = DynamicDataRoot();
    if (!root) return;
    auto storage = ReadAttachmentsStorage(*root);
    std::lock_guard lock(saveLock_);
    dynamicAttachmentsStorage = std::move(storage);
}

namespace {

// Takes the storage child out of the root and reads it. A child of another class, or text that reads as
// nothing, is a failed load: a game state without its storage would fail at the next save.
template <class Storage>
std::shared_ptr<Storage> TakeStorage(DataNode& root, const std::string& name, std::shared_ptr<DataNode>& taken) {
    auto child = root.GetNode(name);
    if (!child) return std::make_shared<Storage>();
    root.RemoveNode(child);
    taken = child;
    if (auto storage = std::dynamic_pointer_cast<Storage>(child)) return storage;
    if (auto text = std::dynamic_pointer_cast<SerializedDataNode>(child)) {
        auto storage = CurrentGameState::DeserializeFromData<Storage>(text->SerializedData());
        if (!storage) throw GameStateLoadError("The save's \"" + name + "\" text holds nothing.");
        return storage;
    }
    throw GameStateLoadError("The save's \"" + name + "\" node is a " + child->IModelLinksProvider::ProviderText() +
                             ", which is not a storage.");
}

}  // namespace

std::shared_ptr<GenericDataStorageModel> CurrentGameState::ReadGenericStorage(DataNode& root) {
    std::shared_ptr<DataNode> taken;
    return TakeStorage<GenericDataStorageModel>(root, GenericDataStorageModel::ModelName, taken);
}

std::shared_ptr<DynamicAttachmentsStorageModel> CurrentGameState::ReadAttachmentsStorage(DataNode& root) {
    std::shared_ptr<DataNode> taken;
    return TakeStorage<DynamicAttachmentsStorageModel>(root, DynamicAttachmentsStorageModel::ModelName, taken);
}

CurrentGameState::LoadedDynamic CurrentGameState::LoadDynamic(const std::shared_ptr<DataNode>& root) {
    LoadedDynamic loaded;
    loaded.root = root ? root : std::make_shared<DataNode>(DynamicRootName);
    loaded.root->OnDeserialized();

    // Both storages are read at once; a failure on either thread is carried here and ends the load.
    std::shared_ptr<DataNode> takenGeneric, takenAttachments;
    std::exception_ptr genericError, attachmentsError;
    DataNode& dyn = *loaded.root;
    // On the shared workers (the caller takes part): a thread made for each load costs more than the reads.
    engine::WorkerPool::Shared().Run(2, [&](std::size_t i) {
        try {
            if (i == 0)
                loaded.generic =
                    TakeStorage<GenericDataStorageModel>(dyn, GenericDataStorageModel::ModelName, takenGeneric);
            else
                loaded.attachments = TakeStorage<DynamicAttachmentsStorageModel>(
                    dyn, DynamicAttachmentsStorageModel::ModelName, takenAttachments);
        } catch (...) {
            (i == 0 ? genericError : attachmentsError) = std::current_exception();
        }
    });

    if (genericError || attachmentsError) {
        // The tree keeps what it held, so the data stays as it was read.
        if (takenGeneric) dyn.AddNode(takenGeneric);
        if (takenAttachments) dyn.AddNode(takenAttachments);
        std::string message = "The game state could not be loaded:";
        for (const auto& error : {genericError, attachmentsError}) {
            if (!error) continue;
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                message += std::string(" ") + e.what();
            } catch (...) {
                message += " an unknown failure on a storage thread.";
            }
        }
        engine::Debug::LogError(message);
        throw GameStateLoadError(message);
    }
    return loaded;
}

void CurrentGameState::CommitDynamic(LoadedDynamic loaded) {
    std::lock_guard lock(saveLock_);
    dynamicDataRoot = std::move(loaded.root);
    genericDataStorage = std::move(loaded.generic);
    dynamicAttachmentsStorage = std::move(loaded.attachments);
    // Models handed out before belong to the tree just replaced; a merge must not bring them back.
    cache.clear();
    SimpleModelLinkCache::Dispose();
}

namespace {

struct StaticWorld {
    std::shared_ptr<DataNode> root;
    std::string error;  // set when the file is there but cannot be read
};

StaticWorld ReadStaticWorld() {
    StaticWorld world;
    if (auto text = engine::Resources::LoadText(CurrentGameState::StaticDataPath)) {
        const engine::serial::ReadingSource source(
            engine::Resources::FindFile(CurrentGameState::StaticDataPath).value_or(CurrentGameState::StaticDataPath));
        try {
            // Shipped data that cannot be read is a broken install: every kept group is read now (on this
            // reader thread), with the checks of a first use, so that the start fails before anything is
            // saved rather than a group failing later and the game going on under default rules.
            world.root = engine::serial::FromJsonDeferred<DataNode>(*text, CurrentGameState::kKeptFromLevel);
            // The check reads a copy of its own, so that the world in use still reads its groups on first use.
            if (world.root)
                engine::serial::FromJsonDeferred<DataNode>(*text, CurrentGameState::kKeptFromLevel)->ReadAllKept();
        } catch (const std::exception& e) {
            world.root.reset();
            world.error = e.what();
        }
    }
    return world;
}

struct StaticWorldAhead {
    std::mutex mutex;
    std::future<StaticWorld> reading;
    std::string resources;  // the folder it was read from
};

StaticWorldAhead& Ahead() {
    static StaticWorldAhead ahead;
    return ahead;
}

StaticWorld TakeStaticWorld() {
    std::future<StaticWorld> reading;
    std::string resources;
    {
        std::lock_guard lock(Ahead().mutex);
        reading = std::move(Ahead().reading);
        resources = std::move(Ahead().resources);
    }
    if (reading.valid()) {
        StaticWorld world = reading.get();
        if (resources == engine::Paths::ResourcesPath()) return world;
    }
    return ReadStaticWorld();
}

}  // namespace

void CurrentGameState::ReadStaticWorldAhead() {
    std::lock_guard lock(Ahead().mutex);
    if (Ahead().reading.valid()) return;
    // Without a thread the reader does the work here, before the save is decoded.
    auto task = std::make_shared<std::packaged_task<StaticWorld()>>(ReadStaticWorld);
    Ahead().reading = task->get_future();
    Ahead().resources = engine::Paths::ResourcesPath();
    FileThread::Reader().Post([task] { (*task)(); });
}

void CurrentGameState::DropStaticWorldAhead() {
    std::future<StaticWorld> reading;
    {
        std::lock_guard lock(Ahead().mutex);
        reading = std::move(Ahead().reading);
    }
    if (reading.valid()) reading.wait();
}

void CurrentGameState::LoadStaticData() {
    StaticWorld world = TakeStaticWorld();
    if (!world.error.empty()) {
        const std::string file = engine::Resources::FindFile(StaticDataPath).value_or(StaticDataPath);
        const std::string message =
            "The static world data \"" + StaticDataPath + "\" cannot be read (the file " + file + "): " + world.error;
        engine::Debug::LogError(message);
        throw StaticWorldDataError(message);
    }
    if (!world.root) world.root = std::make_shared<DataNode>(StaticRootName);
    SetStaticDataRoot(std::move(world.root));
}

// ---- saving

namespace {

bool IsStorageName(std::string_view segment) {
    return segment == DynamicAttachmentsStorageModel::ModelName || segment == GenericDataStorageModel::ModelName;
}

}  // namespace

bool CurrentGameState::StillPlaced(const DataNode& model) const {
    const auto& holders = model.placedHolders_;
    // Checked from the root down: while a holder's version is unchanged, the next holder is still its child,
    // so no pointer of the record is read after its node is gone.
    if (holders.empty() || holders.front().first != dynamicDataRoot.get()) return false;
    for (const auto& [holder, version] : holders)
        if (holder->ChildrenVersion() != version) return false;
    return true;
}

void CurrentGameState::RecordPlacement(const std::string& path, DataNode& model) const {
    auto& holders = model.placedHolders_;
    holders.clear();
    const DataNode* current = dynamicDataRoot.get();
    std::size_t start = 0;
    while (current) {
        const std::size_t dot = path.find('.', start);
        const std::string_view segment =
            std::string_view(path).substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (start == 0 && IsStorageName(segment)) break;
        std::shared_ptr<DataNode> child;
        {
            std::lock_guard lock(current->NestedDataLock());
            holders.emplace_back(current, current->ChildrenVersion());
            child = current->GetNode(segment);
        }
        if (dot == std::string::npos) {
            if (child.get() == &model) return;
            break;  // not at its path (renamed, say): merged by path every time
        }
        current = child.get();
        start = dot + 1;
    }
    holders.clear();
}

void CurrentGameState::Save() {
    std::lock_guard lock(saveLock_);
    if (!dynamicDataRoot) return;
    std::vector<std::pair<const std::string*, DataNode*>> placed;
    for (const auto& [path, model] : cache) {
        if (!model || model->Compare() || StillPlaced(*model)) continue;
        dynamicDataRoot->SetNode(path, model);
        placed.emplace_back(&path, model.get());
    }
    // Recorded once every model is in, so the holders' versions are their final ones.
    for (const auto& [path, model] : placed) RecordPlacement(*path, *model);
    if (dynamicAttachmentsStorage) dynamicDataRoot->AttachWithoutVersion(dynamicAttachmentsStorage);
    if (genericDataStorage) dynamicDataRoot->AttachWithoutVersion(genericDataStorage);
}

namespace {
// FNV-1a over the kind and name of every element of a BSON document, in order, with a mark where each nested
// document ends; the root's own digest element is left out. Nullopt for bytes that are no BSON document.
std::optional<std::uint64_t> ShapeDigest(std::string_view bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::size_t size = bytes.size();
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&](std::uint8_t b) {
        hash ^= b;
        hash *= 1099511628211ull;
    };
    const auto word = [&](std::size_t at) -> std::optional<std::int64_t> {
        if (at + 4 > size) return std::nullopt;
        return static_cast<std::int32_t>(data[at] | data[at + 1] << 8 | data[at + 2] << 16 |
                                         static_cast<std::uint32_t>(data[at + 3]) << 24);
    };
    const auto rootLength = word(0);
    if (!rootLength || *rootLength < 5 || static_cast<std::size_t>(*rootLength) > size) return std::nullopt;
    std::vector<std::size_t> ends{static_cast<std::size_t>(*rootLength) - 1};  // the terminating zero of each
    std::size_t at = 4;
    while (!ends.empty()) {
        if (at >= size) return std::nullopt;
        if (at == ends.back()) {
            if (data[at] != 0) return std::nullopt;
            ends.pop_back();
            mix(0xFF);
            ++at;
            continue;
        }
        const std::uint8_t type = data[at++];
        const std::size_t name = at;
        while (at < ends.back() && data[at] != 0) ++at;
        if (at >= ends.back()) return std::nullopt;
        const std::string_view key(bytes.data() + name, at - name);
        ++at;
        const bool skipped = ends.size() == 1 && key == CurrentGameState::SavedShapeName;
        if (!skipped) {
            mix(type);
            for (const char c : key) mix(static_cast<std::uint8_t>(c));
            mix(0);
        }
        std::size_t length = 0;
        switch (type) {
            case 0x01:
            case 0x09:
            case 0x11:
            case 0x12:
                length = 8;
                break;
            case 0x07:
                length = 12;
                break;
            case 0x08:
                length = 1;
                break;
            case 0x0A:
                length = 0;
                break;
            case 0x10:
                length = 4;
                break;
            case 0x13:
                length = 16;
                break;
            case 0x02: {
                const auto n = word(at);
                if (!n || *n < 1) return std::nullopt;
                length = 4 + static_cast<std::size_t>(*n);
                break;
            }
            case 0x05: {
                const auto n = word(at);
                if (!n || *n < 0) return std::nullopt;
                length = 5 + static_cast<std::size_t>(*n);
                break;
            }
            case 0x03:
            case 0x04: {
                const auto n = word(at);
                if (!n || *n < 5 || at + static_cast<std::size_t>(*n) > ends.back()) return std::nullopt;
                ends.push_back(at + static_cast<std::size_t>(*n) - 1);
                at += 4;
                continue;
            }
            default:
                return std::nullopt;
        }
        if (at + length > ends.back()) return std::nullopt;
        at += length;
    }
    return hash;
}

// The root's digest element, when it has one.
std::optional<std::uint64_t> SavedDigest(std::string_view bytes) {
    const std::string key = "\x12" + CurrentGameState::SavedShapeName + std::string(1, '\0');
    // Written last: the element sits right before the root's terminating zero.
    if (bytes.size() < key.size() + 9) return std::nullopt;
    const std::size_t at = bytes.size() - 1 - 8 - key.size();
    if (bytes.compare(at, key.size(), key) != 0) return std::nullopt;
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(bytes[at + key.size() + i]);
    return v;
}
}  // namespace

void CurrentGameState::AddSavedShape(engine::Bytes& bytes) {
    const auto digest = ShapeDigest(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!digest || bytes.empty()) return;
    std::vector<std::uint8_t> element{0x12};
    element.insert(element.end(), SavedShapeName.begin(), SavedShapeName.end());
    element.push_back(0);
    for (int i = 0; i < 8; ++i) element.push_back(static_cast<std::uint8_t>(*digest >> (8 * i)));
    bytes.insert(bytes.end() - 1, element.begin(), element.end());
    const auto length = static_cast<std::uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(length >> (8 * i));
}

void CurrentGameState::CheckSavedShape(std::string_view bytes) {
    const auto saved = SavedDigest(bytes);
    if (!saved) return;
    const auto digest = ShapeDigest(bytes);
    if (!digest) return;  // no BSON document: the reader says why
    if (*digest != *saved)
        throw GameStateLoadError("its groups and members are not those the game wrote (one was renamed or lost)");
}

std::optional<engine::Bytes> CurrentGameState::EncodeSave(const std::string& path) {
    std::lock_guard lock(saveLock_);
    try {
        auto bytes = Serialization::SerializeBSON(*this);
        AddSavedShape(bytes);
        return bytes;
    } catch (const std::exception& e) {
        engine::Debug::LogError("Failed to serialize to " + path + ": " + e.what());
        return std::nullopt;
    }
}

void CurrentGameState::TakeOutStorages() {
    std::lock_guard lock(saveLock_);
    if (!dynamicDataRoot) return;
    for (const std::string* name : {&DynamicAttachmentsStorageModel::ModelName, &GenericDataStorageModel::ModelName})
        dynamicDataRoot->DetachWithoutVersion(*name);
}

bool CurrentGameState::WriteSaveFile(const std::string& path, const engine::Bytes& bytes, std::uint64_t generation) {
    const auto file = Files().Of(path);
    std::lock_guard lock(file->mutex);
    if (file->written > generation) return true;  // a newer save is on disk already
    std::string error;
    if (!engine::files::WriteAtomic(path, bytes.View(), &error)) {
        engine::Debug::LogError("Failed to serialize to " + path + ": " + error);
        return false;
    }
    file->written = generation;
    return true;
}

bool CurrentGameState::SerializeToFile(const std::string& path, const SpareCopy* copy) {
    std::shared_ptr<const engine::Bytes> bytes;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(saveLock_);
        auto encoded = EncodeSave(path);
        TakeOutStorages();
        if (!encoded) return false;
        bytes = std::make_shared<const engine::Bytes>(std::move(*encoded));
        generation = ++Files().next;
    }
    if (!copy) return WriteSaveFile(path, *bytes, generation);

    // The copy's bytes go to disk cache while this thread waits for the save's flush.
    std::optional<std::string> copyTemporary;
    std::string copyError;
    const auto writeCopy = [&] {
        copyTemporary = engine::files::WriteUnflushedTemporary(copy->path, bytes->View(), &copyError);
    };
    std::thread copier;
    try {
        copier = std::thread(writeCopy);
    } catch (const std::system_error&) {
        writeCopy();
    }
    const bool saved = WriteSaveFile(path, *bytes, generation);
    if (copier.joinable()) copier.join();
    if (!saved) {
        if (copyTemporary) engine::files::Remove(*copyTemporary);
        return false;
    }
    const bool copied = copyTemporary && engine::files::PutInPlace(*copyTemporary, copy->path, &copyError);
    if (copy->done) copy->done(copied, copyError);
    return true;
}

bool CurrentGameState::SaveToFile(const std::string& path, const SpareCopy* copy) {
    Profiling timer;
    bool ok;
    {
        std::lock_guard lock(saveLock_);
        Save();
        ok = SerializeToFile(path, copy);
    }
    timer.EndProfile("CGS Save");
    return ok;
}

bool CurrentGameState::SaveAndSerialize(const std::string& path) {
    std::lock_guard lock(saveLock_);
    Save();
    return SerializeToFile(path);
}

bool CurrentGameState::SaveToFileAsync(const std::string& path) {
    std::shared_ptr<const engine::Bytes> bytes;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(saveLock_);
        Save();
        auto encoded = EncodeSave(path);
        TakeOutStorages();
        if (!encoded) return false;
        bytes = std::make_shared<const engine::Bytes>(std::move(*encoded));
        generation = ++Files().next;
    }
    FileThread::Writer().Post([param = SaveThreadParam{path}, bytes, generation]() mutable {
        SaveToFileThread(std::move(param), bytes, generation);
    });
    return true;
}

void CurrentGameState::SaveToFileThread(SaveThreadParam param, std::shared_ptr<const engine::Bytes> bytes,
                                        std::uint64_t generation) {
    WriteSaveFile(param.Path, *bytes, generation);
}

void CurrentGameState::WaitForAsyncSaves() { FileThread::Writer().WaitIdle(); }

void CurrentGameState::WriteFileAsync(const std::string& path, std::shared_ptr<const std::string> bytes,
                                      std::function<void(bool, const std::string&)> done,
                                      std::function<std::string()> condition) {
    const std::uint64_t generation = ++Files().next;
    FileThread::Writer().Post(
        [path, bytes = std::move(bytes), done = std::move(done), generation, condition = std::move(condition)] {
            if (condition) {
                if (std::string refused = condition(); !refused.empty()) {
                    if (done) done(false, refused);
                    return;
                }
            }
            const auto file = Files().Of(path);
            std::lock_guard lock(file->mutex);
            if (file->written > generation) return;  // a newer save is on disk already
            std::string error;
            const bool ok = bytes && engine::files::WriteAtomic(path, *bytes, &error);
            if (ok) file->written = generation;
            if (done) done(ok, error);
        });
}

std::string CurrentGameState::WholeReadFailure(std::string_view bytes) {
    try {
        // Read eagerly: nothing is kept for later, so every part meets the reader now.
        if (detail::MayBeJsonDocument(bytes)) {
            try {
                if (engine::serial::FromJson<CurrentGameState>(bytes)) return {};
            } catch (const std::exception&) {
                // Not JSON after all: BSON follows, as a load tries it.
            }
        }
        if (!engine::serial::FromBson<CurrentGameState>(bytes)) return "it holds nothing";
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// ---- housekeeping

void CurrentGameState::PurgeCache() {
    std::lock_guard lock(saveLock_);
    cache.clear();
    SimpleModelLinkCache::Dispose();
}

void CurrentGameState::Dispose() {
    std::shared_ptr<CurrentGameState> current;
    {
        std::lock_guard lock(Slot().mutex);
        current = Slot().instance;
    }
    if (current) current->InternalDispose();
}

void CurrentGameState::InternalDispose() {
    {
        std::lock_guard lock(saveLock_);
        staticDataRoot.reset();
        dynamicDataRoot.reset();
        dynamicAttachmentsStorage.reset();
        genericDataStorage.reset();
        PurgeCache();
    }
    std::shared_ptr<CurrentGameState> old;
    std::lock_guard lock(Slot().mutex);
    if (Slot().instance.get() == this) old = std::move(Slot().instance);
}

std::size_t CurrentGameState::GetImagesSizeInMemory() const {
    std::lock_guard lock(saveLock_);
    return (staticDataRoot ? staticDataRoot->GetImageSize() : 0) +
           (dynamicDataRoot ? dynamicDataRoot->GetImageSize() : 0);
}

std::size_t CurrentGameState::GetCacheSize() const {
    std::lock_guard lock(saveLock_);
    return cache.size();
}

std::size_t CurrentGameState::GetCacheImages() const {
    std::lock_guard lock(saveLock_);
    std::size_t total = 0;
    for (const auto& [path, model] : cache)
        if (model) total += model->GetImageSize();
    return total;
}

std::size_t CurrentGameState::GetStaticSize() const { return CountNodes(StaticDataRoot()); }
std::size_t CurrentGameState::GetDynamicSize() const { return CountNodes(DynamicDataRoot()); }

// ---- the timer registry's saved list

namespace {
// A damaged save may hold empty entries in the timer list; the registry passes would crash on them.
using TimerListPtr = std::shared_ptr<std::vector<std::shared_ptr<Timer>>>;
TimerListPtr DropDamagedTimers(TimerListPtr list) {
    if (!list) return list;
    const std::size_t dropped = std::erase_if(*list, [](const std::shared_ptr<Timer>& t) { return !t; });
    if (dropped) engine::Debug::LogError("TimersList: " + std::to_string(dropped) + " damaged timer entries dropped");
    return list;
}
}  // namespace

std::shared_ptr<std::vector<std::shared_ptr<Timer>>> CurrentGameState::SavedTimersList() {
    using List = std::vector<std::shared_ptr<Timer>>;
    std::shared_ptr<CurrentGameState> cgs;
    {
        std::lock_guard lock(Slot().mutex);
        cgs = Slot().instance;
    }
    if (!cgs) return nullptr;
    auto storage = cgs->GenericDataStorage();
    if (!storage) return nullptr;
    if (auto list = storage->GetData<List>(TimerModel::ModelName)) return DropDamagedTimers(std::move(list));
    // Older saves kept the list in the node "TimersList": it moves into the generic data once.
    if (auto model = cgs->GetModel<TimerModel>(TimerModel::ModelName)) {
        if (auto old = model->Timers()) {
            storage->GetSafeData<List>(TimerModel::ModelName, [old] { return DropDamagedTimers(old); });
            model->SetTimers(nullptr);
        }
    }
    return storage->GetSafeData<List>(TimerModel::ModelName, [] { return std::make_shared<List>(); });
}

QM_SERIALIZABLE(CurrentGameState, "CurrentGameState, Quillmere");

void CurrentGameState::Describe(engine::Schema<CurrentGameState>& s) {
    s.Field("dynamicDataRoot", &CurrentGameState::dynamicDataRoot).Required();
}
