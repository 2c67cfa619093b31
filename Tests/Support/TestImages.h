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
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    AppendPngChunk(png, "IHDR", header);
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

// A PNG that claims the size but holds only a little data.
inline std::vector<uint8_t> MakePngHeaderClaiming(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    AppendPngChunk(png, "IHDR", header);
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

}  // namespace TestSupport
