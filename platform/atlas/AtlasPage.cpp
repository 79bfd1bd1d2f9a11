#include "AtlasPage.h"

#include "platform/engine/Resources.h"

namespace engine {

std::optional<DecodedPage> DecodeAtlasPage(const std::string &resourcePath,
                                           std::string &error) {
  auto file = Resources::FindFile(resourcePath);
  if (!file) {
    error = "page " + resourcePath + " is missing";
    return std::nullopt;
  }
  error = "page " + resourcePath + ": no PNG decoder";
  return std::nullopt;
}

} // namespace engine
