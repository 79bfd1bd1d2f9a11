#pragma once
// A node that carries another object as text (JSON, Base64 JSON or Base64 BSON); a storage child met in this
// form when a save is loaded is read back from its text.
#include <string>
#include <utility>

#include "core/state/DataNode.h"

class SerializedDataNode : public DataNode {
public:
    SerializedDataNode() = default;
    explicit SerializedDataNode(std::string nodeName) : DataNode(std::move(nodeName)) {}
    SerializedDataNode(std::string nodeName, std::string data)
        : DataNode(std::move(nodeName)), serializedData(std::move(data)) {}

    const std::string& SerializedData() const { return serializedData; }
    void SetSerializedData(std::string v) { serializedData = std::move(v); }

    bool Compare() override { return false; }
    void Deserialized() override {}

    static void Describe(engine::Schema<SerializedDataNode>& s);

private:
    std::string serializedData;
};
