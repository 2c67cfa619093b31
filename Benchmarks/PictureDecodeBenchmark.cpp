// Decoding pictures at the limits a picture may reach before it is refused, on the thread that
// draws it: a progressive JPEG whose pixels times scans are at the most allowed, a baseline JPEG
// of 16 M pixels, and one of 256 M pixels decoded scaled down by 8; and a PNG of 64 M pixels
// decoded scaled down row by row, with the peak memory it takes.
#include "TestImages.h"

#include <ImageIO/CGImageSource.h>
#include <Quartz/CGImage.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <malloc.h>
#include <string>
#include <vector>

namespace PictureDecodeBenchmark {

void Decode(benchmark::State& state, const std::vector<uint8_t>& bytes, size_t width, size_t height)
{
    for (auto _ : state) {
        CGImageSourceRef source = CGImageSourceCreateWithBytes(bytes.data(), bytes.size());
        CGImageRef image = width == 0 ? CGImageSourceCreateImageAtIndex(source, 0)
                                      : CGImageSourceCreateScaledImageAtIndex(source, 0, width, height);
        if (image == nullptr)
            state.SkipWithError("the picture was refused");
        CGImageRelease(image);
        CGImageSourceRelease(source);
    }
}

// 4096 × 4096 in 16 scans: 256 M pixel-scans, the most one picture may take.
void BM_ProgressiveJpegAtTheWorkLimit(benchmark::State& state)
{
    Decode(state, TestSupport::MakeJpegClaiming(4096, 4096, 16, true), 0, 0);
}
BENCHMARK(BM_ProgressiveJpegAtTheWorkLimit)->Unit(benchmark::kMillisecond);

void BM_BaselineJpegOf16MPixels(benchmark::State& state)
{
    Decode(state, TestSupport::MakeJpegClaiming(4096, 4096, 1, false), 0, 0);
}
BENCHMARK(BM_BaselineJpegOf16MPixels)->Unit(benchmark::kMillisecond);

// 16000 × 16000, decoded at 2000 × 2000.
void BM_BaselineJpegOf256MPixelsScaled(benchmark::State& state)
{
    Decode(state, TestSupport::MakeJpegClaiming(16000, 16000, 1, false), 2000, 2000);
}
BENCHMARK(BM_BaselineJpegOf256MPixelsScaled)->Unit(benchmark::kMillisecond);

// Resident kilobytes now (VmRSS) or at their peak since the last reset (VmHWM).
size_t ResidentKilobytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return static_cast<size_t>(std::stoull(line.substr(prefix.size())));
    return 0;
}

// 8192 × 8192 at one bit a pixel, decoded at 2000 × 2000.
void BM_PngOf64MPixelsScaled(benchmark::State& state)
{
    const std::vector<uint8_t> png = TestSupport::MakeBilevelPng(8192, 8192);
    // Memory freed while making the picture goes back to the system first.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const size_t before = ResidentKilobytes("VmRSS");
    Decode(state, png, 2000, 2000);
    const size_t peak = ResidentKilobytes("VmHWM");
    state.counters["peak_MB"] = static_cast<double>(peak > before ? peak - before : 0) / 1024.0;
}
BENCHMARK(BM_PngOf64MPixelsScaled)->Unit(benchmark::kMillisecond);

}  // namespace PictureDecodeBenchmark
