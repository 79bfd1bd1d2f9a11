// Tokens for other players' avatar pictures: any player may read another's "avatar.png" with a token of that
// one blob, never write it, and never read another blob of that container.
#include <gtest/gtest.h>

#include <string>

#include "platform/services/BlobClient.h"
#include "platform/services/GameServer.h"
#include "platform/services/server/StorageToken.h"
#include "support/TestSupport.h"

namespace {

using engine::services::BlobClient;
using engine::services::GameServer;
using Json = GameServer::Json;

// The ticket authorises the player's calls to Handle; the id is the lower-cased PlayFabId, which
// the test uses as the name of the player's blob container.
struct AvatarTokenPlayer {
    std::string ticket, id;
};

AvatarTokenPlayer LoginAvatarPlayer(GameServer& server, const std::string& device) {
    const auto [status, body] = server.Handle("LoginWithAndroidDeviceID", "",
                                              Json{{"AndroidDeviceId", device}, {"CreateAccount", true}}.dump());
    EXPECT_EQ(status, 200) << body;
    const Json data = Json::parse(body)["data"];
    std::string id = data.value("PlayFabId", "");
    // Container names take no upper case, so the id is lowered before it names one. The cast to
    // unsigned char matters because tolower is undefined for negative char values.
    for (auto& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return {data.value("SessionTicket", ""), id};
}

// The function's answer: its result, or {"Error": message}.
Json StorageToken(GameServer& server, const AvatarTokenPlayer& player, const Json& parameter) {
    const auto [status, body] =
        server.Handle("ExecuteCloudScript", player.ticket,
                      Json{{"FunctionName", "GetStorageToken"}, {"FunctionParameter", parameter}}.dump());
    // A function that refuses still answers 200: the refusal sits in the data's "Error", so the
    // status alone can't tell the two apart.
    EXPECT_EQ(status, 200) << body;
    const Json data = Json::parse(body)["data"];
    if (data.contains("Error")) return Json{{"Error", data["Error"].value("Message", "")}};
    return data["FunctionResult"];
}

TEST(AvatarToken, AnotherPlayersPictureIsReadableButNotWritableAndTheirOtherBlobsStayClosed) {
    qmtest::TempDir dir;
    GameServer server(dir / "state.json");
    // Handle is called directly, but the blob client speaks HTTP, so the server must be listening
    // before its BaseUrl is used.
    ASSERT_TRUE(server.Start());
    const BlobClient client(server.BaseUrl() + "/quillmere");
    const auto owner = LoginAvatarPlayer(server, "owner-device");
    const auto other = LoginAvatarPlayer(server, "other-device");
    // An empty parameter asks for the caller's own container and yields two tokens: CreateToken
    // makes the container, Token works on its blobs.
    const Json own = StorageToken(server, owner, Json::object());
    ASSERT_TRUE(own.contains("Token")) << own.dump();
    ASSERT_EQ(BlobClient::Run(client.CreateContainer(own["CreateToken"], owner.id)).status, 201);
    ASSERT_EQ(
        BlobClient::Run(client.PutBlob(own["Token"], owner.id, "avatar.png", "\x89PNG-bytes", "image/png")).status,
        201);
    // A second blob that really exists, so that the 403 for it further down comes from the token
    // and not from a missing blob.
    ASSERT_EQ(BlobClient::Run(client.PutBlob(own["Token"], owner.id, "game.zip", "zip", "application/zip")).status,
              201);

    // The other player logs in with a separate device and names the owner's container; only this
    // exact blob name earns a token.
    const Json read = StorageToken(server, other, {{"Container", owner.id}, {"Blob", "avatar.png"}});
    ASSERT_TRUE(read.contains("Token")) << read.dump();
    EXPECT_FALSE(read.contains("CreateToken")) << "only the own container is made by its player";
    const auto got = BlobClient::Run(client.GetBlob(read["Token"], owner.id, "avatar.png"));
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, "\x89PNG-bytes");
    EXPECT_EQ(BlobClient::Run(client.PutBlob(read["Token"], owner.id, "avatar.png", "x", "image/png")).status, 403)
        << "the token only reads";
    EXPECT_EQ(BlobClient::Run(client.GetBlob(read["Token"], owner.id, "game.zip")).status, 403)
        << "the token names one blob";
    // Here the refusal comes earlier than above: no token is issued at all, so no blob request is
    // made.
    const Json save = StorageToken(server, other, {{"Container", owner.id}, {"Blob", "game.zip"}});
    EXPECT_TRUE(save.contains("Error")) << "no token for another player's save: " << save.dump();
}

}  // namespace
