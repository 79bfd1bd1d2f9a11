/*
 * Moves saves, avatars, promo codes, chats and plain texts to and from blob storage. A public call
 * hands Request a scope, a build function and a done function; RunRequest takes a token from the
 * tokens_ cache or from the backend function GetStorageToken, lets build make the HTTP request
 * with it, waits for the answer and passes it to done. Save and avatar uploads go through
 * CreateContainer first, since a blob needs a container to live in. A downloaded save is unpacked
 * and tried in memory before it replaces the local file.
 */
#include "online/storage/AzureManager.h"

#include <atomic>
#include <ctime>

#include "core/save/PlayersManager.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "online/PlayfabController.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Application.h"
#include "platform/net/ZipReader.h"
#include "platform/net/ZipWriter.h"
#include "platform/serial/SerialError.h"
#include "player/GameController.h"

using engine::services::BlobAnswer;
using engine::services::BlobClient;

namespace {

constexpr const char* kTextType = "text/plain; charset=UTF-8";
// A token this close to its end is not used for a new request.
constexpr std::int64_t kTokenMarginSeconds = 60;

// The whole text must be a number: "12" gives 12 and "-7" gives -7, while "", "-", "+5" and "1 "
// give no value. The length limit keeps std::stoll from throwing on an overlong number;
// "9999999999" still gets past it and is turned away by the 32-bit range check.
std::optional<int> DecimalOf(const std::string& text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size() || text.find_first_not_of("0123456789", i) != std::string::npos) return std::nullopt;
    const long long v = std::stoll(text);
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int>(v);
}

// A token asked of the backend: filled by its answer.
struct AzureTokenWait {
    // Set by both callbacks of RequestToken, also on failure. RunRequest waits on this flag alone,
    // so a path that left it false would keep the request waiting; success shows in a non-empty
    // token.
    bool answered = false;
    std::string token, createToken;
    // Seconds on the same clock as std::time. 0 means that no usable end was given, and such a
    // token serves one request without being cached.
    std::int64_t expiresUtc = 0;
};

void RequestToken(PlayfabController& backend, const std::string& container, const std::string& blob, bool developer,
                  std::shared_ptr<AzureTokenWait> wait) {
    // The parameter has three shapes: a developer scope names the container but not the blob, a
    // scope with a blob names both, and a scope with neither sends an empty object, so its
    // container is not told to the backend.
    nlohmann::json parameter = nlohmann::json::object();
    if (developer)
        parameter = {{"Container", container}, {"Developer", true}};
    else if (!blob.empty())
        parameter = {{"Container", container}, {"Blob", blob}};
    backend.ExecuteFunction(
        "GetStorageToken", parameter,
        [wait](const engine::services::BackendClient::FunctionResult& r) {
            wait->answered = true;
            // The call went through but the function itself reported an error; the second callback
            // handles a call that was refused. Both leave the token empty, which RunRequest takes
            // as failure.
            if (r.Error) {
                engine::Debug::LogError("Blob store: GetStorageToken failed: " + r.Error->Message);
                return;
            }
            if (r.Result.is_object() && r.Result.contains("Token") && r.Result["Token"].is_string()) {
                wait->token = r.Result["Token"].get<std::string>();
                if (const auto c = r.Result.find("CreateToken"); c != r.Result.end() && c->is_string())
                    wait->createToken = c->get<std::string>();
                const auto e = r.Result.find("Expires");
                wait->expiresUtc = e != r.Result.end() && e->is_number_integer() ? e->get<std::int64_t>() : 0;
            }
        },
        [wait](const PlayFabError* e) {
            wait->answered = true;
            engine::Debug::LogError("Blob store: GetStorageToken was refused" +
                                    (e ? ": " + e->Report() : std::string()));
        });
}

}  // namespace

// ---- the manager

AzureManager* AzureManager::Instance() {
    // Makes the manager on first use. The result is null when none exists and the application is
    // not playing, so callers have to test it. DontDestroyOnLoad keeps the object, and with it the
    // token cache, across scene loads.
    if (auto* m = instance.Get()) return m;
    if (!engine::Application::isPlaying()) return nullptr;
    auto* go = engine::GameObject::Create("AzureManager");
    engine::GameObject::DontDestroyOnLoad(go);
    auto* manager = go->AddComponent<AzureManager>();
    instance = engine::Ref<AzureManager>(manager);
    manager->Init();
    return manager;
}

void AzureManager::Init() { tokens_.clear(); }

void AzureManager::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    // Only the registered manager clears the pointer; the end of another one must not unregister
    // it.
    if (instance.Get() == this) instance = {};
}

void AzureManager::ResetForTests() {
    if (auto* m = instance.Get()) engine::GameObject::DestroyImmediate(m->gameObject());
    instance = {};
}

std::string AzureManager::Lower(std::string s) {
    // std::tolower is undefined for negative values, which bytes above 127 become where char is
    // signed; hence the cast.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Azure accepts container names in lower case only, so an id "A1B2" becomes "a1b2". Without a
// controller the name is empty, and RunRequest refuses an empty container.
std::string AzureManager::playerContainerName() const {
    return PlayfabController::IsExists() ? Lower(PlayfabController::Instance()->playFabID) : std::string();
}

// With the base "/data/game", the purpose "upload", process 42 and a fresh counter the name is
// "/data/game.upload-42-0.zip", the next one ending in "42-1.zip". Process id and counter keep two
// transfers from sharing an archive.
std::string AzureManager::TemporaryArchive(const std::string& purpose) {
    static std::atomic<unsigned> counter{0};
    auto* players = InstancesManager::PlayersManager();
    const std::string base = players ? players->SavePathWithoutExt() : PlayersManager::SaveDirectory() + "game";
    return base + "." + purpose + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".zip";
}

// pending_ goes up here and comes down on each way out of RunRequest, just before `done`. A new
// early return there has to do the same.
void AzureManager::Request(Scope scope, Build build, Done done) {
    ++pending_;
    StartRoutine(RunRequest(std::move(scope), std::move(build), std::move(done)));
}

// A request that cannot be made still ends in `done`, with an empty BlobAnswer. `done` is called
// without a null test, so a caller that wants no result passes an empty lambda. The parameters are
// taken by value because the routine goes on after its caller has returned.
engine::Routine AzureManager::RunRequest(Scope scope, Build build, Done done) {
    const std::string url = PlayfabController::BackendUrl();
    PlayfabController* backend = PlayfabController::IsExists() ? PlayfabController::Instance() : nullptr;
    if (url.empty() || !backend || !backend->Logged() || scope.container.empty()) {
        --pending_;
        engine::Debug::LogWarning("Blob store: no backend login; the request is not sent");
        done(BlobAnswer{});
        co_return;
    }
    // Keeps tokens of different reach apart: container "abc" gives "abc/", one blob in it
    // "abc/x.txt", and a developer token has "#developer" at the end. The create flag is not part
    // of the key, since one answer can bring both tokens.
    const std::string key = scope.container + "/" + scope.blob + (scope.developer ? "#developer" : "");
    // Locals that live across a wait stay at the routine's outer scope.
    auto wait = std::make_shared<AzureTokenWait>();
    const std::int64_t now = std::time(nullptr);
    // With now = 1000, a token ending at 1061 is reused (1061 - 60 = 1001, more than 1000), and
    // one ending at 1060 is asked for anew. The margin leaves time for the request to reach the
    // service.
    if (auto it = tokens_.find(key); it != tokens_.end() && it->second.expiresUtc - kTokenMarginSeconds > now) {
        wait->answered = true;
        wait->token = it->second.token;
        wait->createToken = it->second.createToken;
    } else {
        RequestToken(*backend, scope.container, scope.blob, scope.developer, wait);
    }
    // The frame holds `wait`; the predicate only looks (a copy of the pointer would be a second owner that
    // the awaiter's temporaries release).
    const AzureTokenWait* waiting = wait.get();
    co_await engine::WaitUntil{[waiting] { return waiting->answered; }};
    if (wait->token.empty() || (scope.create && wait->createToken.empty())) {
        --pending_;
        done(BlobAnswer{});
        co_return;
    }
    // Stores fresh answers with a known end. The cached branch above leaves wait->expiresUtc at 0,
    // so a reused token does not rewrite its entry.
    if (wait->expiresUtc) tokens_[key] = {wait->token, wait->createToken, wait->expiresUtc};
    const std::string token = scope.create ? wait->createToken : wait->token;
    const BlobClient client(url + "/" + accountName);
    // build runs once per request and only after the token is there, which is why the upload
    // functions may move their bytes out of their captures.
    std::unique_ptr<engine::net::HttpRequest> request = build(client, token);
    if (!request) {
        --pending_;
        engine::Debug::LogError("Blob store: the request for " + key +
                                " cannot be made (a name or value the "
                                "service refuses)");
        done(BlobAnswer{});
        co_return;
    }
    request->Send();
    // The predicate borrows the pointer; `request` stays in the frame until its answer has been
    // read.
    engine::net::HttpRequest* r = request.get();
    co_await engine::WaitUntil{[r] { return r->isDone(); }};
    const BlobAnswer answer = BlobClient::Read(*request);
    // Counted down before `done` runs, because `done` may start the next request, as the container
    // step of SendSave does.
    --pending_;
    done(answer);
}

void AzureManager::CreateContainer(const std::string& containerName, OnBool onComplete) {
    const std::string name = Lower(containerName);
    Request(
        {name, "", true}, [name](const BlobClient& c, const std::string& t) { return c.CreateContainer(t, name); },
        [onComplete](const BlobAnswer& a) {
            // 201 is a new container and 409 the conflict with one that is already there. Both
            // count as success, so the step can be repeated before each upload.
            const bool ok = a.status == 201 || a.status == 409;
            if (!ok)
                engine::Debug::LogError("Blob store: the container could not be made (" + std::to_string(a.status) +
                                        ")");
            if (onComplete) onComplete(ok);
        });
}

// ---- the save

void AzureManager::SendSave(OnBool onComplete, Metadata metadata) {
    // Two requests in a row: the container, then the archive through the other overload. The name
    // is worked out once, before the wait, so both steps use the same container even if the login
    // changes in between.
    const std::string container = playerContainerName();
    engine::Ref<AzureManager> self(this);
    CreateContainer(container, [self, container, onComplete, metadata](bool created) {
        // The manager may be destroyed while the container request is under way, so it is looked
        // up again; without it the caller gets false.
        auto* m = self.Get();
        if (!created || !m) {
            if (onComplete) onComplete(false);
            return;
        }
        m->SendSave(container, onComplete, metadata);
    });
}

// The archive is written, read into memory and deleted before the request starts. The upload
// therefore needs no file on disk, and a later save does not change what is sent.
void AzureManager::SendSave(const std::string& containerName, OnBool onComplete, Metadata metadata) {
    auto* players = InstancesManager::PlayersManager();
    const std::string savePath = players ? players->SavePath() : std::string();
    if (savePath.empty() || !engine::files::Exists(savePath)) {
        engine::Debug::LogError("SendSave: there is no save file " + savePath + "; nothing is sent");
        if (onComplete) onComplete(false);
        return;
    }
    // An archive an older build left under the fixed name.
    engine::files::Remove(players->SavePathWithoutExt() + ".zip");
    const std::string archive = TemporaryArchive("upload");
    if (!Zip(archive)) {
        if (onComplete) onComplete(false);
        return;
    }
    auto bytes = engine::files::ReadAll(archive);
    engine::files::Remove(archive);
    if (!bytes) {
        engine::Debug::LogError("Failed to zip save: the archive " + archive + " cannot be read back");
        if (onComplete) onComplete(false);
        return;
    }
    const std::string name = Lower(containerName);
    Request(
        {name, ""},
        [name, bytes = std::move(*bytes), metadata](const BlobClient& c, const std::string& t) mutable {
            return c.PutBlob(t, name, saveBlobName, std::move(bytes), "application/zip", metadata);
        },
        [onComplete](const BlobAnswer& a) {
            // Storage answers a stored blob with 201, also when it replaces an older one.
            if (a.status != 201)
                engine::Debug::LogError("SendSave: the archive was not stored (" + std::to_string(a.status) + " " +
                                        a.error + ")");
            if (onComplete) onComplete(a.status == 201);
        });
}

// The entry is called saveEntryName whatever the local file's name is, and OnSaveRetrieved looks
// for that same name. After a failed write the partial archive is removed here, so SendSave has
// nothing to clear up.
bool AzureManager::Zip(const std::string& path) {
    auto* players = InstancesManager::PlayersManager();
    if (!players) {
        engine::Debug::LogError("Failed to zip save: there is no players manager");
        return false;
    }
    // The archive must hold a whole file, not one the save writer is still replacing.
    CurrentGameState::WaitForAsyncSaves();
    std::string error;
    if (!engine::net::ZipWriter::Write(path, {{saveEntryName, players->SavePath()}}, error)) {
        engine::Debug::LogError("Failed to zip save: " + error);
        engine::files::Remove(path);
        return false;
    }
    return true;
}

void AzureManager::GetSave(OnBool onComplete) { GetSave(playerContainerName(), std::move(onComplete)); }

void AzureManager::GetSave(const std::string& containerName, OnBool onComplete) {
    const std::string name = Lower(containerName);
    engine::Ref<AzureManager> self(this);
    Request(
        {name, ""}, [name](const BlobClient& c, const std::string& t) { return c.GetBlob(t, name, saveBlobName); },
        [self, onComplete](const BlobAnswer& a) {
            auto* m = self.Get();
            const bool ok = m && m->OnSaveRetrieved(a);
            if (onComplete) onComplete(ok);
        });
}

// Works towards one lasting change: status, archive, entry, trial load, and only then the swap of
// the save file. A return before the swap leaves the player's save as it was. True means that the
// file was replaced; the state in memory is not reloaded here.
bool AzureManager::OnSaveRetrieved(const BlobAnswer& response) {
    if (response.status != 200) {
        engine::Debug::LogError("Failed to download save: " + (response.status
                                                                   ? "status " + std::to_string(response.status)
                                                               : response.error.empty() ? std::string("no answer")
                                                                                        : response.error));
        return false;
    }
    engine::Debug::Log("Save retrieved from azure");
    auto* players = InstancesManager::PlayersManager();
    if (!players) return false;
    const std::string archive = TemporaryArchive("download");
    std::string why;
    if (!engine::files::WriteAtomic(archive, response.body, &why, false)) {
        engine::Debug::LogError("Failed to download save: the archive cannot be written: " + why);
        return false;
    }
    // Only the save entry is taken: no name inside the archive chooses a file to write.
    for (const auto& entry : engine::net::ZipWriter::List(archive))
        if (entry != saveEntryName)
            engine::Debug::LogWarning("The downloaded archive's entry \"" + entry + "\" is not taken" +
                                      (engine::net::ZipReader::SafeEntryName(entry) ? "" : " (it points outside)"));
    // The limit matters because a small archive can unpack to a very large entry.
    auto bytes = engine::net::ZipReader::ReadEntry(archive, saveEntryName, kMaxSaveBytes, why);
    // Deleted before the result is looked at, so success and failure both leave no archive behind.
    engine::files::Remove(archive);
    if (!bytes) {
        engine::Debug::LogError("Failed to download save: " + why + "; " + players->SavePath() + " is kept");
        return false;
    }
    {
        const engine::serial::ReadingSource source("the downloaded save");
        // An intact archive can still hold a save that does not load, so the bytes are tried in
        // memory first. An empty text means that they load.
        if (const std::string failure = CurrentGameState::WholeReadFailure(*bytes); !failure.empty()) {
            engine::Debug::LogError("Failed to download save: it does not load (" + failure + "); " +
                                    players->SavePath() + " is kept");
            return false;
        }
    }
    // From here the running game must not write its own state over the chosen one on a pause or quit.
    const bool shouldSave = InstancesManager::ShouldSave;
    InstancesManager::ShouldSave = false;
    // A save still being written could land on top of the new file, so it has to finish before the
    // backup and the swap.
    CurrentGameState::WaitForAsyncSaves();
    // Has to come before the write, while SavePath() still holds the old save.
    players->MakeBackup();
    if (!engine::files::WriteAtomic(players->SavePath(), *bytes, &why, true)) {
        engine::Debug::LogError("Failed to download save: " + players->SavePath() + " cannot be replaced: " + why);
        InstancesManager::ShouldSave = shouldSave;
        return false;
    }
    return true;
}

void AzureManager::GetSaveVersion(OnMetadata onComplete) {
    // Reads the metadata without fetching the archive. 200 gives the stored pairs, 404 an empty
    // map because nothing is stored, and other answers no value. A caller that merged the last two
    // would take a lost connection for a player without a save.
    const std::string name = playerContainerName();
    Request(
        {name, ""},
        [name](const BlobClient& c, const std::string& t) { return c.GetBlobMetadata(t, name, saveBlobName); },
        [onComplete](const BlobAnswer& a) {
            std::optional<Metadata> m;
            if (a.status == 200)
                m = a.Metadata();
            else if (a.status == 404)
                m = Metadata{};
            else
                engine::Debug::LogWarning("GetBlobMetadata: no usable answer: " +
                                          (a.status ? "status " + std::to_string(a.status) : a.error));
            if (onComplete) onComplete(std::move(m));
        });
}

void AzureManager::SendSaveVersion(Metadata metadata, OnBool onComplete) {
    // Azure replaces a blob's whole metadata with the pairs sent, so the caller passes all of
    // them, not just a changed one. The archive stays as it is, and success is 200 here, unlike
    // the 201 of an upload.
    const std::string name = playerContainerName();
    Request(
        {name, ""},
        [name, metadata](const BlobClient& c, const std::string& t) {
            return c.SetBlobMetadata(t, name, saveBlobName, metadata);
        },
        [onComplete](const BlobAnswer& a) {
            if (onComplete) onComplete(a.status == 200);
        });
}

// ---- avatars

void AzureManager::GetAvatar(const std::string& containerName, OnText onComplete) {
    const std::string name = Lower(containerName);
    // Another player's picture is read with a token of that one blob.
    const std::string scopeBlob = name == playerContainerName() ? std::string() : avatarBlobName;
    // For the player's own container the blob part stays empty, so the token is shared with the
    // save requests. Another player's picture gets a cache entry of its own.
    Request(
        {name, scopeBlob},
        [name](const BlobClient& c, const std::string& t) { return c.GetBlob(t, name, avatarBlobName); },
        [onComplete](const BlobAnswer& a) {
            // A PNG starts with eight signature bytes, the second to fourth of which spell "PNG";
            // the length test asks for something after them. Other contents give no picture, just
            // as a failed request does.
            const bool png = a.status == 200 && a.body.size() > 8 && a.body.compare(1, 3, "PNG") == 0;
            if (onComplete) onComplete(png ? std::optional<std::string>(a.body) : std::nullopt);
        });
}

void AzureManager::SendAvatar(std::string png, OnBool onComplete) {
    SendAvatar(playerContainerName(), std::move(png), std::move(onComplete));
}

void AzureManager::SendAvatar(const std::string& containerName, std::string png, OnBool onComplete) {
    if (png.empty()) {
        if (onComplete) onComplete(false);
        return;
    }
    const std::string name = Lower(containerName);
    engine::Ref<AzureManager> self(this);
    // The container first: a player who never uploaded a save has none yet.
    CreateContainer(name, [self, name, png = std::move(png), onComplete](bool created) mutable {
        auto* m = self.Get();
        if (!created || !m) {
            if (onComplete) onComplete(false);
            return;
        }
        // The picture is moved from this callback into build and from there into the request,
        // which works because each of them runs once.
        m->Request(
            {name, ""},
            [name, png = std::move(png)](const BlobClient& c, const std::string& t) mutable {
                return c.PutBlob(t, name, avatarBlobName, std::move(png), "image/png");
            },
            [onComplete](const BlobAnswer& a) {
                if (onComplete) onComplete(a.status == 201);
            });
    });
}

// ---- promo codes

// A code's name becomes a blob path: it is checked here again, whoever asks.
bool AzureManager::PlainPromoCode(const std::string& codeName) {
    if (GameController::IsValidPromoCodeName(codeName)) return true;
    engine::Debug::LogError("Blob store: a promo code of unexpected form is not requested");
    return false;
}

void AzureManager::SendPromoCode(const std::string& codeName, const std::string& codeData, Metadata metadata,
                                 OnBool onComplete) {
    if (!PlainPromoCode(codeName)) {
        if (onComplete) onComplete(false);
        return;
    }
    const std::string blob = codeName + ".txt";
    // The developer mark gives this write a cache entry apart from the one GetPromoCode uses for
    // the same blob.
    Scope scope{promoCodeContainerName, blob};
    scope.developer = true;
    Request(
        std::move(scope),
        [blob, codeData, metadata](const BlobClient& c, const std::string& t) {
            return c.PutBlob(t, promoCodeContainerName, blob, codeData, kTextType, metadata);
        },
        [onComplete](const BlobAnswer& a) {
            if (a.status != 201)
                engine::Debug::LogError("Blob store: the promo code was not written (" + std::to_string(a.status) +
                                        ")");
            if (onComplete) onComplete(a.status == 201);
        });
}

void AzureManager::GetPromoCode(const std::string& codeName,
                                std::function<void(int, std::optional<PromoCodeBlob>)> onComplete) {
    if (!onComplete) return;
    // 0 is not an HTTP status, so the caller can tell a name refused here from an answer of the
    // service.
    if (!PlainPromoCode(codeName)) return onComplete(0, std::nullopt);
    const std::string blob = codeName + ".txt";
    // The text, the counts and the ETag come from one answer, so a conditional write later counts down
    // exactly the version whose counts were read.
    Request(
        {promoCodeContainerName, blob},
        [blob](const BlobClient& c, const std::string& t) { return c.GetBlob(t, promoCodeContainerName, blob); },
        [onComplete](const BlobAnswer& a) {
            if (a.status != 200) {
                // 404 is the normal answer for a code that does not exist, so it is passed on
                // without an error in the log.
                if (a.status != 404)
                    engine::Debug::LogError("Blob store: the promo code could not be read (" +
                                            std::to_string(a.status) + ")");
                onComplete(a.status, std::nullopt);
                return;
            }
            onComplete(200, PromoCodeBlob{a.Metadata(), a.body, a.Header("ETag")});
        });
}

// `etag` is the one GetPromoCode returned. The status is passed on unjudged, because HTTP answers
// a condition that no longer holds with 412, which the caller can tell from other failures.
void AzureManager::DeletePromoCode(const std::string& codeName, const std::string& etag,
                                   std::function<void(int)> onComplete) {
    if (!PlainPromoCode(codeName)) {
        if (onComplete) onComplete(0);
        return;
    }
    const std::string blob = codeName + ".txt";
    Request(
        {promoCodeContainerName, blob},
        [blob, etag](const BlobClient& c, const std::string& t) {
            return c.DeleteBlob(t, promoCodeContainerName, blob, etag);
        },
        [onComplete](const BlobAnswer& a) {
            if (onComplete) onComplete(a.status);
        });
}

// Rewrites the metadata and leaves the code's text alone. The set is replaced as a whole, so pairs
// read by GetPromoCode have to be carried over: sending one of two would drop the other.
void AzureManager::UpdatePromoCode(const std::string& codeName, Metadata metadata, const std::string& etag,
                                   std::function<void(int)> onComplete) {
    if (!PlainPromoCode(codeName)) {
        if (onComplete) onComplete(0);
        return;
    }
    const std::string blob = codeName + ".txt";
    Request(
        {promoCodeContainerName, blob},
        [blob, metadata, etag](const BlobClient& c, const std::string& t) {
            return c.SetBlobMetadata(t, promoCodeContainerName, blob, metadata, etag);
        },
        [onComplete](const BlobAnswer& a) {
            if (onComplete) onComplete(a.status);
        });
}

// ---- chats

void AzureManager::SendChat(const std::string& guildID, const std::string& message, int version) {
    // The version is written in the same request as the text, so the two stay in step and
    // GetChatVersion can read the number without fetching the text. The outcome is not reported to
    // the caller.
    const std::string blob = guildID + ".txt";
    Request(
        {chatContainerName, blob},
        [blob, message, version](const BlobClient& c, const std::string& t) {
            return c.PutBlob(t, chatContainerName, blob, message, kTextType, {{"version", std::to_string(version)}});
        },
        [](const BlobAnswer&) {});
}

void AzureManager::GetChatVersion(const std::string& guildID, std::function<void(int)> onComplete) {
    if (!onComplete) return;
    const std::string blob = guildID + ".txt";
    Request(
        {chatContainerName, blob},
        [blob](const BlobClient& c, const std::string& t) { return c.GetBlobMetadata(t, chatContainerName, blob); },
        [onComplete](const BlobAnswer& a) {
            const auto m = a.Metadata();
            const auto it = m.find("version");
            // Version 7 is stored as "7" and reads back as 7. A failed request, a missing entry
            // and a text that is no number all give -1, so the caller cannot tell a missing chat
            // from a lost connection.
            const auto v = a.status == 200 && it != m.end() ? DecimalOf(it->second) : std::nullopt;
            onComplete(v.value_or(-1));
        });
}

void AzureManager::GetChat(const std::string& guildID, OnText onComplete) {
    if (!onComplete) return;
    // This is a request of its own: a message sent after GetChatVersion was answered can make the
    // text newer than that version.
    const std::string blob = guildID + ".txt";
    Request(
        {chatContainerName, blob},
        [blob](const BlobClient& c, const std::string& t) { return c.GetBlob(t, chatContainerName, blob); },
        [onComplete](const BlobAnswer& a) {
            onComplete(a.status == 200 ? std::optional<std::string>(a.body) : std::nullopt);
        });
}

// ---- other blobs

void AzureManager::SendText(const std::string& data, const std::string& fileName) {
    // The container is not made first, so it must already exist, for instance from SendSave or
    // SendAvatar. `fileName` is the blob's name as it stands, and the outcome is not reported to
    // the caller.
    const std::string name = playerContainerName();
    Request(
        {name, ""},
        [name, data, fileName](const BlobClient& c, const std::string& t) {
            return c.PutBlob(t, name, fileName, data, kTextType);
        },
        [](const BlobAnswer&) {});
}

QM_COMPONENT(AzureManager, "AzureManager");
