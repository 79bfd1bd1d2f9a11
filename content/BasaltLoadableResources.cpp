/*
 * Passes a template path straight to engine::Resources and returns its result.
 */
#include "BasaltLoadableResources.h"

std::shared_ptr<const engine::Template> BasaltLoadableResources::Load(const std::string& path) {
    return engine::Resources::LoadTemplate(path);
}
