/*
 * A PNG held in memory is shrunk while it is decoded, so that the full picture is never stored.
 * The header is checked first, then the buffers and the column map are made, and only then does
 * libpng start reading. Each decoded row is added to per-column sums, and when the next row falls
 * into another result row, the sums are averaged, written out and cleared. Errors inside libpng
 * jump back to ReadRows, which reports false, and DecodePngScaled then frees the libpng structures
 * and returns null.
 */
#include "ImageIOInternal.h"

#include <Quartz/CGColor.h>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>
#include <utility>

namespace ImageIOPngRows {

// A read position over bytes owned by the caller; at never passes size, so size - at cannot wrap
// around.
struct Input {
    const uint8_t* bytes;
    size_t size;
    size_t at;
};

// Called by libpng for its next count bytes. A short input ends in png_error, which does not
// return, so the copy runs only when all the bytes are there.
void ReadInput(png_structp png, png_bytep out, png_size_t count)
{
    auto* input = static_cast<Input*>(png_get_io_ptr(png));
    if (count > input->size - input->at)
        png_error(png, "truncated");
    std::memcpy(out, input->bytes + input->at, count);
    input->at += count;
}

// libpng requires that an error handler does not return; this one lands at the setjmp in ReadRows,
// and the message is dropped.
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// The buffers of one decode, made before any row is read.
struct Scaling {
    size_t width, height, targetWidth, targetHeight;
    uint8_t* row;             // one row of the picture, RGBA
    const uint32_t* columnOf; // the result's column of each of the picture's columns
    const uint32_t* columns;  // how many of the picture's columns each result column takes
    // 64 bits are needed: an opaque white pixel adds 255 × 255 = 65,025, so a 300 × 300 block
    // already passes 32 bits.
    uint64_t* sums;           // per result column: red, green and blue times alpha, and alpha
    uint8_t* out;
};

// Writes the result's row from the sums of that many rows of the picture, and clears them.
void FlushRow(const Scaling& s, size_t targetRow, size_t rows)
{
    uint8_t* out = s.out + targetRow * s.targetWidth * 4;
    for (size_t x = 0; x < s.targetWidth; ++x) {
        uint64_t* sum = s.sums + 4 * x;
        const uint64_t count = static_cast<uint64_t>(s.columns[x]) * rows;
        // Colours are divided by the alpha sum, so transparent pixels do not tint the result;
        // alpha is divided by the pixel count. Red 200 at alpha 255 beside a fully transparent
        // pixel gives red 200 and alpha 128. With no alpha at all the pixel keeps the zeros it was
        // made with.
        if (count != 0 && sum[3] != 0) {
            for (int c = 0; c < 3; ++c)
                out[4 * x + c] = static_cast<uint8_t>((sum[c] + sum[3] / 2) / sum[3]);
            out[4 * x + 3] = static_cast<uint8_t>((sum[3] + count / 2) / count);
        }
        sum[0] = sum[1] = sum[2] = sum[3] = 0;
    }
}

// Reads the rows into the result; false on any error of the picture. Nothing here needs to be
// undone when libpng jumps back out of a read.
bool ReadRows(png_structp png, png_infop info, const Scaling& s)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    // These steps bring each PNG colour type to 8-bit RGBA: palettes, low depths and transparency
    // chunks are expanded, 16-bit samples cut to 8, grey spread to three channels, and 0xFF added
    // where there is no alpha.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    // The row buffer holds width × 4 bytes and libpng writes a whole row into it, so any other row
    // size must stop here.
    if (png_get_image_width(png, info) != s.width || png_get_image_height(png, info) != s.height
        || png_get_rowbytes(png, info) != s.width * 4 || png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
        return false;
    size_t targetRow = 0;
    size_t rows = 0;
    for (size_t y = 0; y < s.height; ++y) {
        png_read_row(png, s.row, nullptr);
        // Five rows into two give 0, 0, 0, 1, 1. As the result is never taller than the picture,
        // this grows by at most one per row and skips no result row.
        const size_t into = y * s.targetHeight / s.height;
        if (into != targetRow) {
            FlushRow(s, targetRow, rows);
            targetRow = into;
            rows = 0;
        }
        ++rows;
        for (size_t x = 0; x < s.width; ++x) {
            const uint8_t* pixel = s.row + 4 * x;
            uint64_t* sum = s.sums + 4 * s.columnOf[x];
            const uint64_t alpha = pixel[3];
            sum[0] += pixel[0] * alpha;
            sum[1] += pixel[1] * alpha;
            sum[2] += pixel[2] * alpha;
            sum[3] += alpha;
        }
    }
    // The loop flushes only when the result row changes, so the last one is still waiting in the
    // sums.
    FlushRow(s, targetRow, rows);
    return true;
}

}  // namespace ImageIOPngRows

namespace ImageIOInternal {

bool ReadPngHeader(const std::vector<uint8_t>& bytes, size_t& width, size_t& height, bool& interlaced)
{
    static const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes are the 8-byte signature plus a whole IHDR chunk: length, type, 13 bytes of data
    // and checksum. All the fixed offsets below lie within them.
    if (bytes.size() < 33 || std::memcmp(bytes.data(), signature, 8) != 0 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return false;
    const auto read32 = [&bytes](size_t at) {
        return static_cast<size_t>(bytes[at]) << 24 | static_cast<size_t>(bytes[at + 1]) << 16 | static_cast<size_t>(bytes[at + 2]) << 8
             | bytes[at + 3];
    };
    width = read32(16);
    height = read32(20);
    interlaced = bytes[28] != 0;
    // Deflate packs at most 1,032 bytes into one: fewer bytes than that cannot hold the rows.
    const unsigned channels[] = {1, 0, 3, 1, 2, 0, 4};
    const unsigned colour = bytes[25];
    const size_t bits = colour < 7 ? channels[colour] * static_cast<size_t>(bytes[24]) : 0;
    const size_t rowBytes = (width * bits + 7) / 8;
    // The extra byte per row is PNG's filter type. An 8-bit RGBA picture of 1000 × 1000 unpacks to
    // 1000 × 4001 bytes, so it needs at least 3,877 bytes of file. The sides are checked first,
    // which keeps the product small.
    return bits != 0 && width <= kCGBitmapMaximumDimension && height <= kCGBitmapMaximumDimension
        && bytes.size() * 1032 >= height * (rowBytes + 1);
}

CGImageRef DecodePngScaled(const std::vector<uint8_t>& bytes, size_t targetWidth, size_t targetHeight)
{
    size_t width = 0, height = 0;
    bool interlaced = false;
    if (!ReadPngHeader(bytes, width, height, interlaced) || interlaced || width == 0 || height == 0 || targetWidth == 0
        || targetHeight == 0 || width > kCGBitmapMaximumDimension || height > kCGBitmapMaximumDimension)
        return nullptr;
    // Never enlarges, so the result may be smaller than asked for. This also gives each result
    // column at least one source column.
    targetWidth = std::min(targetWidth, width);
    targetHeight = std::min(targetHeight, height);
    try {
        std::vector<uint8_t> row(width * 4);
        std::vector<uint32_t> columnOf(width);
        std::vector<uint32_t> columns(targetWidth, 0);
        for (size_t x = 0; x < width; ++x) {
            // Five columns into two map to 0, 0, 0, 1, 1, leaving counts of 3 and 2 for FlushRow
            // to divide by.
            columnOf[x] = static_cast<uint32_t>(x * targetWidth / width);
            ++columns[columnOf[x]];
        }
        std::vector<uint64_t> sums(targetWidth * 4, 0);
        std::vector<uint8_t> out(targetWidth * targetHeight * 4, 0);
        const ImageIOPngRows::Scaling scaling{width, height, targetWidth, targetHeight, row.data(), columnOf.data(),
                                              columns.data(), sums.data(), out.data()};
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, ImageIOPngRows::OnError, ImageIOPngRows::OnWarning);
        if (png == nullptr)
            return nullptr;
        png_infop info = png_create_info_struct(png);
        ImageIOPngRows::Input input{bytes.data(), bytes.size(), 0};
        png_set_read_fn(png, &input, ImageIOPngRows::ReadInput);
        const bool read = info != nullptr && ImageIOPngRows::ReadRows(png, info, scaling);
        // Runs after success and failure alike, before the outcome is looked at, so neither way
        // out leaks the libpng structures.
        png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        if (!read)
            return nullptr;
        // The provider takes over the pixels without a copy; scaling.out must not be used from
        // here on.
        CGDataProviderRef provider = CGDataProviderCreateTakingBytes(std::move(out));
        CGColorSpaceRef space = CGColorSpaceCreateWithName(kCGColorSpaceGenericRGB);
        CGImageRef image = CGImageCreate(targetWidth, targetHeight, 8, 32, targetWidth * 4, space, kCGImageAlphaLast, provider, nullptr,
                                         true, kCGRenderingIntentDefault);
        CGColorSpaceRelease(space);
        CGDataProviderRelease(provider);
        return image;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace ImageIOInternal
