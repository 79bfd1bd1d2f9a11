#include "core/state/SerializedDataNode.h"

QM_SERIALIZABLE(SerializedDataNode, "SerializedDataNode, Quillmere");
