#pragma once
// File helpers. Writers that replace a file do it atomically: the old file stays intact until the new one is complete.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

std::optional<std::string> ReadAll(const std::string& path);
bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
// -1 when the file does not exist or cannot be queried.
std::int64_t Size(const std::string& path);
bool CreateDirectories(const std::string& dir, std::string* error = nullptr);
bool Remove(const std::string& path);
bool Copy(const std::string& from, const std::string& to, std::string* error = nullptr);
std::string DirectoryOf(const std::string& path);
// Last write time in milliseconds since the epoch; -1 when missing.
std::int64_t LastWriteMs(const std::string& path);

// Writes to a temporary file in the target's folder, flushes it to disk (fsync when `durable`),
// then renames it over the target. Creates missing folders. On failure the target is untouched.
bool WriteAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr, bool durable = true);

// A spare copy that is not flushed: written whole to a temporary file, then the old file is removed and the
// new one takes its name. Not renamed over the old file, because on ext4 a rename over a file makes the next
// journal commit (and so the next flushed save) wait for these bytes too. For a moment there is no file; a
// crash can leave it short, which its readers must take as unreadable.
bool WriteUnflushedCopy(const std::string& path, std::string_view bytes, std::string* error = nullptr);
// Its two halves, for a copy written while another file is being saved: the bytes in a new temporary file
// beside `path` (its name is returned), and that file put in the place of `path`.
std::optional<std::string> WriteUnflushedTemporary(const std::string& path, std::string_view bytes,
                                                   std::string* error = nullptr);
bool PutInPlace(const std::string& temporary, const std::string& path, std::string* error = nullptr);

}  // namespace engine::files
