#pragma once
// A shipped text resource (JSON, XML, plain text) as one string.
#include <string>

struct TextAsset {
    std::string text;
};
