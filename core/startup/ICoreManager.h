#pragma once

// A core manager made by the service locator; Init runs once, right after it is made.
class ICoreManager {
public:
    virtual ~ICoreManager() = default;
    virtual bool Init() = 0;
};
