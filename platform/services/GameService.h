#pragma once
// The platform's game service: the player's sign-in to the device platform's games account, which carries
// achievements and a platform player id that backend accounts can be linked to. This platform has none: the
// stand-in signs in as a local player whose id is a setting, and answers a connection as the test or the
// host asks (refused by default). A held answer waits until Release; otherwise it comes at once.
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
    // Number of connection attempts since the last reset.
    static int Attempts();
    static void Reset();
};

}  // namespace engine::services
