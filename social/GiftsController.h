#pragma once
// The gifts and item requests between friends, as far as the player controller needs them: the
// controller exists, and the history of gift requests is saved as generic data "GiftsRequestsHistory".
#include <cstdint>
#include <string>
#include <vector>

#include "core/startup/BaseLogicController.h"
#include "platform/serial/Serial.h"

class GiftsController : public LogicControllerSingleton<GiftsController> {
protected:
    void InternalDispose() override { DropInstance(); }
};

class RequestsHistory {
public:
    static inline const std::string DataTypeName = "GiftsRequestsHistory";
    struct Request {
        std::string ItemName;
        std::int64_t Time = 0;
        static void Describe(engine::Schema<Request>& s);
    };
    std::vector<Request> Requests;
    static void Describe(engine::Schema<RequestsHistory>& s);
};
