// Small encoded pictures made in the test: PNG files with chosen pixels, resolution and extra
// chunks, and headers that claim any size.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace TestSupport {

// Content types and icons come from the system's data only, not from the user's own: the user
// data folder is one that does not exist. Must run before GIO is first used (a static
// initialiser).
inline bool IgnoreUserData()
{
    setenv("XDG_DATA_HOME", "/nonexistent/tl-test-user-data", 1);
    return true;
}

inline void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

inline void AppendPngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    AppendBigEndian(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    AppendBigEndian(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// The signature and the header of a PNG of the size, bits per sample and colour type.
inline std::vector<uint8_t> PngStart(uint32_t width, uint32_t height, uint8_t bits, uint8_t colour)
{
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    header.insert(header.end(), {bits, colour, 0, 0, 0});
    AppendPngChunk(png, "IHDR", header);
    return png;
}

// The compressed rows and the end chunk.
inline void AppendPngEnd(std::vector<uint8_t>& png, const std::vector<uint8_t>& raw)
{
    uLongf length = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(length);
    compress(packed.data(), &length, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(length);
    AppendPngChunk(png, "IDAT", packed);
    AppendPngChunk(png, "IEND", {});
}

// An RGBA PNG of the pixels (0xRRGGBBAA, rows from the top). A resolution above 0 adds a
// pHYs chunk; a comment adds a tEXt chunk.
inline std::vector<uint8_t> MakePng(uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels, double dpi = 0,
                                    const std::string& comment = {})
{
    std::vector<uint8_t> png = PngStart(width, height, 8, 6);
    if (dpi > 0) {
        std::vector<uint8_t> physical;
        const uint32_t perMetre = static_cast<uint32_t>(dpi / 0.0254 + 0.5);
        AppendBigEndian(physical, perMetre);
        AppendBigEndian(physical, perMetre);
        physical.push_back(1);
        AppendPngChunk(png, "pHYs", physical);
    }
    if (!comment.empty()) {
        std::vector<uint8_t> text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
        text.insert(text.end(), comment.begin(), comment.end());
        AppendPngChunk(png, "tEXt", text);
    }
    std::vector<uint8_t> raw;
    for (uint32_t y = 0; y < height; ++y) {
        raw.push_back(0);
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t pixel = x + y * width < pixels.size() ? pixels[x + y * width] : 0;
            AppendBigEndian(raw, pixel);
        }
    }
    AppendPngEnd(png, raw);
    return png;
}

// A black-and-white PNG of one bit a pixel: black on the left half, white on the right.
inline std::vector<uint8_t> MakeBilevelPng(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> png = PngStart(width, height, 1, 0);
    std::vector<uint8_t> row(1 + (width + 7) / 8, 0);
    for (uint32_t x = width / 2; x < width; ++x)
        row[1 + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    std::vector<uint8_t> raw;
    raw.reserve(row.size() * height);
    for (uint32_t y = 0; y < height; ++y)
        raw.insert(raw.end(), row.begin(), row.end());
    AppendPngEnd(png, raw);
    return png;
}

// A PNG that claims the size but holds only a little data.
inline std::vector<uint8_t> MakePngHeaderClaiming(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> png = PngStart(width, height, 8, 6);
    std::vector<uint8_t> raw(1000, 0);
    AppendPngEnd(png, raw);
    return png;
}

// A GIF of one transparent pixel.
inline std::vector<uint8_t> MakeGif()
{
    return {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 4, 1, 0, 0, 0, 0,
            0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B};
}

// The GIF of one pixel, its screen and frame claiming width × height pixels.
inline std::vector<uint8_t> MakeGifClaiming(uint16_t width, uint16_t height)
{
    std::vector<uint8_t> gif = MakeGif();
    for (size_t at : {size_t(6), size_t(32)}) {
        gif[at] = static_cast<uint8_t>(width), gif[at + 1] = static_cast<uint8_t>(width >> 8);
        gif[at + 2] = static_cast<uint8_t>(height), gif[at + 3] = static_cast<uint8_t>(height >> 8);
    }
    return gif;
}

// A grey JPEG of width × height pixels whose coded data is cut short (the decoder fills the rest),
// with the number of scans: a baseline one, or a progressive one whose first scan has the DC
// coefficients and the others the AC ones.
inline std::vector<uint8_t> MakeJpegClaiming(uint16_t width, uint16_t height, size_t scans, bool progressive)
{
    std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
    jpeg.insert(jpeg.end(), 64, 1);
    jpeg.insert(jpeg.end(), {0xFF, static_cast<uint8_t>(progressive ? 0xC2 : 0xC0), 0x00, 0x0B, 8, static_cast<uint8_t>(height >> 8),
                             static_cast<uint8_t>(height), static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width), 1, 1, 0x11, 0});
    // One code of one bit in each table: DC difference 0, and end of block.
    for (uint8_t table : {uint8_t(0x00), uint8_t(0x10)}) {
        jpeg.insert(jpeg.end(), {0xFF, 0xC4, 0x00, 0x14, table, 1});
        jpeg.insert(jpeg.end(), 15, 0);
        jpeg.push_back(0);
    }
    for (size_t scan = 0; scan < scans; ++scan) {
        const uint8_t first = progressive && scan > 0 ? 1 : 0;
        const uint8_t last = progressive && scan == 0 ? 0 : 63;
        jpeg.insert(jpeg.end(), {0xFF, 0xDA, 0x00, 0x08, 1, 1, 0x00, first, last, 0x00, 0x00});
    }
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    return jpeg;
}

}  // namespace TestSupport
