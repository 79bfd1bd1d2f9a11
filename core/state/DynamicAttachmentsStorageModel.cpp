/*
 * Keeps one container of named records per model, keyed by the model's full path; lookup and
 * removal treat a null outer container as empty, and only adding creates one.
 */
#include "core/state/DynamicAttachmentsStorageModel.h"

std::shared_ptr<DynamicAttachmentsStorageModel::Container> DynamicAttachmentsStorageModel::GetAttachmentForModel(
    const std::string& modelPath) const {
    if (!dynamicAttachments) return nullptr;
    const auto* found = dynamicAttachments->Data().Find(modelPath);
    // A path stored with a null entry gives null, just like an absent path.
    return found ? *found : nullptr;
}

std::shared_ptr<DynamicAttachmentsStorageModel::Container> DynamicAttachmentsStorageModel::AddAttachmentToModel(
    const DataNode& model) {
    if (!dynamicAttachments) dynamicAttachments = std::make_shared<Attachments>();
    // The key leaves out the root's name: Settings directly below StaticRoot is stored under
    // "Settings". It is fixed at this call, so nothing here re-keys the entry after a rename.
    const std::string path = model.GetFullPath();
    auto& slot = dynamicAttachments->Data()[path];
    // A null entry read from data counts as missing.
    if (!slot) slot = std::make_shared<Container>();
    return slot;
}

void DynamicAttachmentsStorageModel::RemoveAttachmentToModel(const std::string& modelPath) {
    if (dynamicAttachments) dynamicAttachments->Remove(modelPath);
}

QM_SERIALIZABLE(DynamicAttachmentsStorageModel, "DynamicAttachmentsStorageModel, Quillmere");

void DynamicAttachmentsStorageModel::Describe(engine::Schema<DynamicAttachmentsStorageModel>& s) {
    s.Base<DataNode>().Field("dynamicAttachments", &DynamicAttachmentsStorageModel::dynamicAttachments);
}
