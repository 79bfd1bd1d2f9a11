#pragma once
// A fresh save folder for one benchmark run, so that every run starts the shipped game alike; gone after
// the application that wrote into it.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

struct FreshDir {
    std::filesystem::path path;
    explicit FreshDir(const std::string& prefix)
        : path(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
    }
    ~FreshDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
