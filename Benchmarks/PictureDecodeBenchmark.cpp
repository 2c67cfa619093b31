// Decoding pictures at the limits a picture may reach before it is refused, on the thread that
// draws it: a progressive JPEG whose pixels times scans are at the most allowed, a baseline JPEG
// of 16 M pixels, and one of 256 M pixels decoded scaled down by 8.
#include "TestImages.h"

#include <ImageIO/CGImageSource.h>
#include <Quartz/CGImage.h>

#include <benchmark/benchmark.h>

#include <cstdint>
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

}  // namespace PictureDecodeBenchmark
