#pragma once
// A tab of a window: it fills itself when selected (Init) and releases what it made when left (DeInit).
class IInitable {
public:
    virtual ~IInitable() = default;
    virtual void Init() = 0;
    virtual void DeInit() = 0;
};
