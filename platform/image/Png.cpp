/*
 * Converts between PNG bytes and RGBA8 pictures through libpng's callbacks, in memory; the path
 * versions wrap the same two conversions with file access. Decoding checks the signature, then the
 * header against size limits, and allocates pixels after that. Errors inside libpng jump back to
 * the setjmp in ReadInto or WriteFrom, which return false so that the caller can destroy the
 * libpng structs and build the message. The objects the callbacks need sit in a state struct owned
 * by that caller.
 */
#include "platform/image/Png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/base/Files.h"

namespace engine::image {
namespace {

// Deflate cannot expand data by more than about 1032:1; a header promising more pixels than that from the
// bytes at hand is lying, and is refused before the picture's memory is taken.
constexpr std::uint64_t kMaxDeflateRatio = 1100;

// Callers may pass null when they do not want the reason.
void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// State shared with libpng's callbacks. Everything with a destructor lives here, outside the frame that
// calls setjmp, so that a longjmp out of libpng skips no destructor.
struct ReadState {
    std::span<const std::uint8_t> bytes;
    // Never passes bytes.size(): OnRead checks the remaining length before moving it.
    std::size_t offset = 0;
    char message[200] = {};
    Image image;
    // Pointers into image.rgba, one per row; resizing the pixels would leave them dangling.
    std::vector<png_bytep> rows;
    // Set when ReadInto itself turns the picture down; stays null when libpng raised the error,
    // and message then holds the text.
    const char* refusal = nullptr;
};

// libpng requires that an error handler does not return, hence the jump. The text is copied into a
// fixed array first, cut to 199 characters if longer, so nothing is allocated on the way out.
void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message ? message : "unknown libpng error");
    png_longjmp(png, 1);
}

// Replaces libpng's default handler, which would print to stderr.
void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    // Comparing with what is left, rather than adding length to offset, cannot overflow. With 100
    // bytes and offset 90, a request for 20 is more than the 10 left and ends in OnError.
    if (length > state->bytes.size() - state->offset) png_error(png, "truncated data");
    std::memcpy(data, state->bytes.data() + state->offset, length);
    state->offset += length;
}

// Only C objects in this frame: libpng's errors longjmp back here.
bool ReadInto(png_structp png, png_infop info, ReadState* state) {
    // Returns 0 on the first pass and non-zero when OnError jumps here. It has to come before the
    // libpng calls that may fail.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, state, OnRead);
#ifdef QM_FUZZ_IGNORE_CHECKSUMS
    // Fuzz builds only: mutated inputs get past the checksums to the decoder's inner paths.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
#endif
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    if (width == 0 || height == 0 || width > kMaxPngSide || height > kMaxPngSide) {
        state->refusal = "picture size out of range";
        return false;
    }
    // Bytes of one unfiltered row plus its leading filter byte, with bits rounded up to whole
    // bytes. A 10 pixel wide 1-bit grey row takes 1 + (10 + 7) / 8 = 3 bytes; a 100 pixel wide
    // 8-bit RGB row takes 1 + 300 = 301.
    const std::uint64_t rawRow = 1 + (std::uint64_t(width) * png_get_channels(png, info) * depth + 7) / 8;
    // An 8192 by 8192 1-bit grey picture inflates to 1025 * 8192 = 8396800 bytes, so an input
    // under 7634 bytes is refused here.
    if (rawRow * height > std::uint64_t(state->bytes.size()) * kMaxDeflateRatio) {
        state->refusal = "header promises more pixels than the data can hold";
        return false;
    }
    // From here the transformations bring the various colour types to four 8-bit channels: 16-bit
    // samples are cut to 8, palettes and small grey depths are expanded, and grey becomes RGB.
    if (depth == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    // A transparency chunk becomes a real alpha channel, for palette, grey and RGB pictures alike.
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Opaque alpha is added where neither the colour type nor a transparency chunk supplies one.
    // Adding it as well as either would make the pixel layout wrong.
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    // Lets png_read_image run the passes of an interlaced picture itself.
    png_set_interlace_handling(png);
    // Applies the transformations requested above to the info struct; without it the row size
    // below would still describe the file's own format.
    png_read_update_info(png, info);
    // The row pointers are spaced width * 4 bytes apart, so a longer row would write over its
    // neighbour and, at the last row, past the buffer.
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4) {
        state->refusal = "unsupported pixel layout";
        return false;
    }
    state->image.width = int(width);
    state->image.height = int(height);
    // The arithmetic is done in size_t. At the 8192 limit it comes to 268435456 bytes.
    state->image.rgba.assign(std::size_t(width) * height * 4, 0);
    state->rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) state->rows[y] = state->image.rgba.data() + std::size_t(y) * width * 4;
    png_read_image(png, state->rows.data());
    // Reads on to the end chunk, so data cut off after the last pixel row still counts as an
    // error.
    png_read_end(png, nullptr);
    return true;
}

// Plays ReadState's part for encoding: out and rows outlive a jump out of WriteFrom.
struct WriteState {
    std::vector<std::uint8_t>* out = nullptr;
    char message[200] = {};
    std::vector<png_bytep> rows;
};

void OnWriteError(png_structp png, png_const_charp message) {
    auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message ? message : "unknown libpng error");
    png_longjmp(png, 1);
}

void OnWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), data, data + length);
}

// Output goes to a vector, so there is nothing to flush. Passing a function keeps libpng from
// using its default, which expects a FILE.
void OnFlush(png_structp) {}

bool WriteFrom(png_structp png, png_infop info, const Image* image, WriteState* state) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, state, OnWrite, OnFlush);
    // Screenshots are large and written often; a light level keeps them quick at a small cost in size.
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, png_uint_32(image->width), png_uint_32(image->height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    state->rows.resize(std::size_t(image->height));
    // libpng's row type is not const, but this path just reads the pixels. Row 3 of a 10 pixel
    // wide picture starts at byte 120.
    for (int y = 0; y < image->height; ++y)
        state->rows[std::size_t(y)] = const_cast<png_bytep>(image->rgba.data() + std::size_t(y) * image->width * 4);
    png_write_image(png, state->rows.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, std::string* error) {
    // The length test comes first because the signature check reads 8 bytes.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        SetError(error, "not a PNG picture");
        return std::nullopt;
    }
    ReadState state;
    state.bytes = bytes;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (!png) {
        SetError(error, "libpng could not start");
        return std::nullopt;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        // From here on the read struct exists and has to be destroyed on each way out.
        png_destroy_read_struct(&png, nullptr, nullptr);
        SetError(error, "libpng could not start");
        return std::nullopt;
    }
    // Makes libpng itself reject oversized headers during png_read_info, before ReadInto's own
    // check is reached.
    png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
    // Caps the memory a single chunk may claim at 8 MiB, whatever length it declares.
    png_set_chunk_malloc_max(png, 8u << 20);
    const bool ok = ReadInto(png, info, &state);
    // Runs after success and failure alike, since an error in ReadInto comes back as a plain
    // false.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        SetError(error, std::string("bad PNG picture: ") + (state.refusal ? state.refusal : state.message));
        return std::nullopt;
    }
    return std::move(state.image);
}

std::optional<Image> LoadPng(const std::string& path, std::string* error) {
    const auto text = files::ReadAll(path);
    if (!text) {
        SetError(error, "cannot read " + path);
        return std::nullopt;
    }
    // Collected apart from the caller's string so that the path can be put in front of the reason.
    std::string why;
    auto image = DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()), &why);
    if (!image) SetError(error, path + ": " + why);
    return image;
}

bool EncodePng(const Image& image, std::vector<std::uint8_t>& out, std::string* error) {
    // WriteFrom derives row pointers from width and height alone, so a buffer of another size
    // would be read out of bounds. A 2 by 3 picture must hold exactly 24 bytes.
    if (image.width <= 0 || image.height <= 0 || image.width > kMaxPngSide || image.height > kMaxPngSide ||
        image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4) {
        SetError(error, "picture size does not match its pixels");
        return false;
    }
    WriteState state;
    // Encoding fills a local vector, so the caller's out keeps its contents if anything fails.
    std::vector<std::uint8_t> bytes;
    state.out = &bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnWriteError, OnWarning);
    if (!png) {
        SetError(error, "libpng could not start");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        SetError(error, "libpng could not start");
        return false;
    }
    const bool ok = WriteFrom(png, info, &image, &state);
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        SetError(error, std::string("PNG encoding failed: ") + state.message);
        return false;
    }
    out = std::move(bytes);
    return true;
}

bool SavePng(const Image& image, const std::string& path, std::string* error) {
    std::vector<std::uint8_t> bytes;
    // The path is not touched unless the whole picture has been encoded.
    if (!EncodePng(image, bytes, error)) return false;
    return files::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error,
                              false);
}

}  // namespace engine::image
