#pragma once
// The platform's game service: the player's sign-in to the device platform's games account, which carries
// achievements and a platform player id that backend accounts can be linked to. This platform has none: the
// stand-in signs in as a local player whose id is a setting, and answers a connection as the test or the
// host asks (refused by default). A held answer waits until Release; otherwise it comes at once.
// The backend takes a platform id only with the service's proof of the sign-in: an HMAC-SHA256 over the id,
// a salt and a time stamp under the service's signing key, which the backend is given as a setting.
#include <functional>
#include <string>

namespace engine::services {

class GameService {
public:
    // The outcome of the connection; called once per Connect.
    static void Connect(std::function<void(bool connected)> done);
    static void Disconnect();
    static bool IsConnected();
    static bool IsConnecting();
    // The signed-in player's id; "" while not connected.
    static std::string LocalPlayerId();
    // The id the local player has ("" by default: none).
    static void SetLocalPlayerId(std::string id);
    // Whether connections succeed (false by default).
    static void SetConnects(bool connects);
    // Holds connection answers until Release (tests look at the connecting state meanwhile).
    static void SetHoldAnswers(bool hold);
    static void Release();
    struct Proof {
        std::string playerId, salt, timestamp, signature;  // signature: lowercase hex
    };
    // The signed-in player's proof; empty without a sign-in or a signing key.
    static Proof IdentityProof();
    static void SetSigningKey(std::string key);
    // The signature of a proof under `key` (the backend checks it so).
    static std::string Sign(const std::string& key, const std::string& playerId, const std::string& salt,
                            const std::string& timestamp);
    // Number of connection attempts since the last reset.
    static int Attempts();
    static void Reset();
};

}  // namespace engine::services
