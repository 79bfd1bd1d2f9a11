/*
 * Looks an entry up, checks its declared size and only then reads it into memory, so a too large
 * entry is refused before any buffer for it exists. ReadEntry reports every failure as nullopt
 * with a text in `error`. SafeEntryName is a separate test on the name's text alone and opens no
 * archive.
 */
#include "platform/net/ZipReader.h"

#include <zip.h>

#include <memory>

namespace engine::net {

std::optional<std::string> ZipReader::ReadEntry(const std::string& zipPath, const std::string& name,
                                                std::int64_t maxBytes, std::string& error) {
    int code = 0;
    // ZIP_CHECKCONS makes opening fail on an archive whose headers disagree. The deleter discards,
    // since nothing is ever written back.
    std::unique_ptr<zip_t, void (*)(zip_t*)> archive(zip_open(zipPath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code),
                                                     [](zip_t* z) { zip_discard(z); });
    if (!archive) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        error = "cannot open " + zipPath + ": " + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return std::nullopt;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive.get(), name.c_str(), ZIP_FL_ENC_UTF_8, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        error = zipPath + " holds no entry \"" + name + "\"";
        return std::nullopt;
    }
    // The limit is inclusive: an entry of exactly `maxBytes` passes.
    if (st.size > static_cast<zip_uint64_t>(maxBytes)) {
        error = "the entry \"" + name + "\" of " + zipPath + " is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    // Declared after `archive`, so it is destroyed first: the entry closes before its archive.
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen(archive.get(), name.c_str(), ZIP_FL_ENC_UTF_8),
                                                           zip_fclose);
    if (!file) {
        error = "cannot open the entry \"" + name + "\" of " + zipPath + ": " + zip_strerror(archive.get());
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(st.size), '\0');
    std::size_t at = 0;
    // zip_fread may return fewer bytes than asked, so reading goes on from `at` until the buffer
    // is full, the data ends or an error comes.
    while (at < bytes.size()) {
        const zip_int64_t n = zip_fread(file.get(), bytes.data() + at, bytes.size() - at);
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
    }
    // One more read past the end lets libzip compare the CRC.
    char extra = 0;
    const zip_int64_t tail = at == bytes.size() ? zip_fread(file.get(), &extra, 1) : -1;
    if (at != bytes.size() || tail != 0) {
        error = "the entry \"" + name + "\" of " + zipPath + " is damaged: " + zip_file_strerror(file.get());
        return std::nullopt;
    }
    return bytes;
}

bool ZipReader::SafeEntryName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        // Compares whole parts between slashes: "a/../b" gives "a", ".." and fails, while "..a"
        // passes.
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace engine::net
