#pragma once
// Something a play mode adds to a running play (a camera survey, a night flashlight, a fog) and takes away
// again when the play is disposed.
#include <memory>

class GameAddition : public std::enable_shared_from_this<GameAddition> {
public:
    virtual ~GameAddition() = default;
    virtual void MakeAddition() = 0;
    virtual void DestroyAddition() = 0;
};
