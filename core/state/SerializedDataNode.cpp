/*
 * Registers the node type for saving and adds its text to the fields inherited from DataNode.
 */
#include "core/state/SerializedDataNode.h"

QM_SERIALIZABLE(SerializedDataNode, "SerializedDataNode, Quillmere");

void SerializedDataNode::Describe(engine::Schema<SerializedDataNode>& s) {
    s.Base<DataNode>().Field("serializedData", &SerializedDataNode::serializedData);
}
