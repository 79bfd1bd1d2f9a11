/*
 * Turns a resource path into the RGBA8 pixels of its PNG, reporting a failure through the error
 * text and an empty result instead of throwing.
 */
#include "AtlasPage.h"

#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/engine/resources/Resources.h"
#include "platform/image/Png.h"

namespace engine {

std::optional<DecodedPage> DecodeAtlasPage(const std::string& resourcePath, std::string& error) {
    std::optional<std::string> file;
    // An empty path or one holding ".." is never looked up and ends as missing. A PNG under the
    // resources root wins over Resources::FindFile.
    if (!resourcePath.empty() && resourcePath.find("..") == std::string::npos) {
        const std::string png = Paths::ResourcesPath() + "/" + resourcePath + ".png";
        file = files::Exists(png) ? std::optional<std::string>(png) : Resources::FindFile(resourcePath);
    }
    if (!file) {
        error = "page " + resourcePath + " is missing";
        return std::nullopt;
    }
    std::string why;
    auto image = image::LoadPng(*file, &why);
    if (!image) {
        error = "page " + resourcePath + " is not a valid PNG: " + why;
        return std::nullopt;
    }
    return DecodedPage{image->width, image->height, std::move(image->rgba)};
}

}  // namespace engine
