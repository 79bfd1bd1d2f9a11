/*
 * Builds an archive by queueing source files and letting the final close do the reading,
 * compressing and writing. A failure at either stage discards the archive and removes the file at
 * the target path. List opens an archive on its own and copies out its names.
 */
#include "platform/net/ZipWriter.h"

#include <zip.h>

#include <cstdio>
#include <filesystem>

namespace engine::net {

bool ZipWriter::Write(const std::string& zipPath, const std::vector<ZipEntry>& entries, std::string& error) {
    std::error_code ec;
    std::filesystem::remove(zipPath, ec);
    int code = 0;
    zip_t* archive = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        error = "Cannot create " + zipPath + ": " + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return false;
    }
    for (const auto& e : entries) {
        // Start 0 and length -1 take the whole file; its data is read in zip_close, so a read
        // error can still surface there.
        zip_source_t* src = zip_source_file(archive, e.sourcePath.c_str(), 0, -1);
        // A repeated name replaces the earlier entry. On success the archive owns `src`; on
        // failure it stays with the caller, hence the free below only when `index` is negative.
        const zip_int64_t index =
            src ? zip_file_add(archive, e.nameInArchive.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        // zlib's own default level: libzip's default (the best) costs about four times the time for a few
        // per cent of size.
        if (index < 0 || zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6) < 0) {
            error = "Cannot add " + e.sourcePath + " to " + zipPath + ": " + zip_strerror(archive);
            if (src && index < 0) zip_source_free(src);
            zip_discard(archive);
            std::filesystem::remove(zipPath, ec);
            return false;
        }
    }
    if (zip_close(archive) < 0) {
        // A failed zip_close leaves the archive open, so its error text is still readable and it
        // must be discarded.
        error = "Cannot write " + zipPath + ": " + zip_strerror(archive);
        zip_discard(archive);
        std::filesystem::remove(zipPath, ec);
        return false;
    }
    return true;
}

std::vector<std::string> ZipWriter::List(const std::string& zipPath) {
    std::vector<std::string> names;
    int code = 0;
    zip_t* archive = zip_open(zipPath.c_str(), ZIP_RDONLY, &code);
    if (!archive) return names;
    const zip_int64_t n = zip_get_num_entries(archive, 0);
    // The names belong to the archive, so they are copied before it closes.
    for (zip_int64_t i = 0; i < n; ++i)
        if (const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0)) names.emplace_back(name);
    zip_close(archive);
    return names;
}

}  // namespace engine::net
