// Saving and loading an archive of 200 entries, 50 MB of mixed data, against the same raw
// deflate and inflate done with bare zlib calls on the same buffers.
#include "CMemFile.h"
#include "CString.h"
#include "CktZipArchive.h"
#include "CktZipFile.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Compares the archive classes with bare zlib in two pairs: saving against deflate, loading
// against inflate. One constant Corpus, built on first use, holds the generated entries, their raw
// deflate streams and a saved archive, so that the benchmarks work from the same bytes. Output
// buffers for the zlib calls and for loading are allocated before the timed loops, while the
// memory file and archive objects are made inside them. Each rate is reported in uncompressed
// bytes, which makes the figures of a pair directly comparable.
typedef std::vector<unsigned char> Bytes;

constexpr int EntryCount = 200;
constexpr size_t TotalSize = 50u * 1024 * 1024;

// Text-like runs of words, XML-like markup and stretches of noise (as pictures would be).
Bytes MakeEntry(size_t size, uint32_t seed)
{
    static const char* const words[] = {"topic ", "branch ", "map ", "relationship ", "boundary ", "note ",
                                        "<Topic Id=\"", "\"/>\n", "marker ", "summary "};
    Bytes data;
    data.reserve(size);
    // Unsigned arithmetic wraps modulo 2^32, so a seed gives the same bytes in every run and the
    // results of different runs can be compared.
    uint32_t state = seed * 2654435761u + 7;
    // Every fifth entry, 40 of the 200, is noise from end to end.
    const bool picture = seed % 5 == 0;
    while (data.size() < size) {
        state = state * 1664525u + 1013904223u;
        // In the other entries a single noise byte is added when the top five bits are zero, about
        // once in 32 steps.
        if (picture || (state >> 27) == 0) {
            data.push_back(static_cast<unsigned char>(state >> 13));
            continue;
        }
        if ((state >> 24) < 8) {
            for (int digit = 0; digit < 8 && data.size() < size; ++digit)
                data.push_back(static_cast<unsigned char>("0123456789ABCDEF"[(state >> (digit * 2)) & 15]));
            continue;
        }
        // With state 0xABCD1234 the top five bits are 21, so no noise is added, and 0xABCD % 10 =
        // 1 picks "branch ". The size check may cut the last word, so that the entry has exactly
        // the size asked for.
        for (const char* word = words[(state >> 16) % 10]; *word && data.size() < size; ++word)
            data.push_back(static_cast<unsigned char>(*word));
    }
    return data;
}

// The members are filled in order: the deflated streams and the archive are both made from the
// finished entries.
struct Corpus {
    std::vector<Bytes> entries;
    std::vector<Bytes> deflated;  // raw deflate of each entry, for the bare inflate
    Bytes archive;                // the saved archive, for loading

    Corpus()
    {
        // Sizes vary from a quarter to one and three quarters of the mean; they add up to 50 MB.
        const size_t mean = TotalSize / EntryCount;
        size_t total = 0;
        for (int index = 0; index < EntryCount; ++index) {
            // As 37 and 200 have no common factor, each step from 0 to 199 occurs once, in
            // scattered order. Index 0 gives 65,536 bytes; index 1 gives 65,536 + 393,216 * 37 /
            // 200 = 138,280.
            size_t size = mean / 4 + (mean * 3 / 2) * static_cast<size_t>((index * 37) % EntryCount) / EntryCount;
            // The last entry takes what is left, so the total is exact despite rounding: 582,711
            // bytes, where the formula would give 386,007.
            if (index == EntryCount - 1)
                size = TotalSize - total;
            total += size;
            entries.push_back(MakeEntry(size, static_cast<uint32_t>(index)));
        }
        for (const Bytes& entry : entries)
            deflated.push_back(BareDeflate(entry));
        archive = Save();
    }

    static Bytes BareDeflate(const Bytes& data)
    {
        z_stream stream {};
        // Negative window bits ask for raw deflate, without zlib header or checksum. The inflate
        // side must pass the same sign.
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
        // The bound is the worst case for this stream's settings, so a single deflate call with
        // Z_FINISH can complete.
        Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())));
        stream.next_in = const_cast<Bytef*>(data.data());
        stream.avail_in = static_cast<uInt>(data.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, Z_FINISH);
        // Cuts the buffer from the bound down to the bytes really produced.
        out.resize(stream.total_out);
        deflateEnd(&stream);
        return out;
    }

    Bytes Save() const
    {
        CMemFile file(CktZipArchive::DefaultGrowSize);
        SaveTo(file);
        // Copies only the length written, not the whole grown buffer, and does so before the file
        // object goes away.
        return Bytes(file.m_pBuffer, file.m_pBuffer + file.GetLength());
    }

    void SaveTo(CMemFile& file) const
    {
        CktZipArchive zip(CString(u"ThoughtLoom"), 0, CktZipArchive::DefaultBufferSize, CktZipArchive::DefaultGrowSize);
        for (int index = 0; index < EntryCount; ++index) {
            // BM_ZipLoad looks entries up by these same names, bin/part0 to bin/part199; change
            // both together.
            CktZipFile* entry = zip.AddFile(CString(("bin/part" + std::to_string(index)).c_str()), CString(), 0, 0, 0,
                                            nullptr);
            entry->Write(entries[index].data(), static_cast<unsigned>(entries[index].size()));
            // Each entry is closed before the next is added, and all of them before the archive is
            // saved.
            entry->Close();
        }
        zip.Save(&file);
    }
};

const Corpus& TheCorpus()
{
    // The library may call a benchmark function several times to settle its iteration count; the
    // static keeps the costly corpus from being built again.
    static const Corpus corpus;
    return corpus;
}

void BM_BareDeflate(benchmark::State& state)
{
    const Corpus& corpus = TheCorpus();
    std::vector<Bytes> outputs;
    // Noise hardly shrinks and may grow a little, so each buffer gets some slack: 262,144 bytes of
    // input would get 262,470.
    for (const Bytes& entry : corpus.entries)
        outputs.emplace_back(entry.size() + entry.size() / 1000 + 64);
    for (auto _ : state) {
        size_t produced = 0;
        for (size_t index = 0; index < corpus.entries.size(); ++index) {
            const Bytes& entry = corpus.entries[index];
            z_stream stream {};
            // The same settings as in BareDeflate, so this measures the work that made the streams
            // for the inflate benchmark.
            deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
            stream.next_in = const_cast<Bytef*>(entry.data());
            stream.avail_in = static_cast<uInt>(entry.size());
            stream.next_out = outputs[index].data();
            stream.avail_out = static_cast<uInt>(outputs[index].size());
            deflate(&stream, Z_FINISH);
            produced += stream.total_out;
            deflateEnd(&stream);
        }
        // Uses the sum, so that the compiler cannot treat the results as unneeded.
        benchmark::DoNotOptimize(produced);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalSize));
}

// The timed pass covers the whole save: growing the memory file from empty, adding and writing the
// entries, and destroying the archive.
void BM_ZipSave(benchmark::State& state)
{
    const Corpus& corpus = TheCorpus();
    for (auto _ : state) {
        CMemFile file(CktZipArchive::DefaultGrowSize);
        corpus.SaveTo(file);
        benchmark::DoNotOptimize(file.m_pBuffer);
        state.counters["archive MB"] = static_cast<double>(file.GetLength()) / (1024 * 1024);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalSize));
}

void BM_BareInflate(benchmark::State& state)
{
    const Corpus& corpus = TheCorpus();
    std::vector<Bytes> outputs;
    // The original sizes are known, so each buffer fits its entry exactly and one inflate call can
    // finish it.
    for (const Bytes& entry : corpus.entries)
        outputs.emplace_back(entry.size());
    for (auto _ : state) {
        size_t produced = 0;
        for (size_t index = 0; index < corpus.deflated.size(); ++index) {
            const Bytes& input = corpus.deflated[index];
            z_stream stream {};
            inflateInit2(&stream, -MAX_WBITS);
            stream.next_in = const_cast<Bytef*>(input.data());
            stream.avail_in = static_cast<uInt>(input.size());
            stream.next_out = outputs[index].data();
            stream.avail_out = static_cast<uInt>(outputs[index].size());
            inflate(&stream, Z_FINISH);
            produced += stream.total_out;
            inflateEnd(&stream);
        }
        benchmark::DoNotOptimize(produced);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalSize));
}

// Each pass opens the archive afresh, so reading its directory, finding every entry by name and
// inflating it are all timed.
void BM_ZipLoad(benchmark::State& state)
{
    const Corpus& corpus = TheCorpus();
    std::vector<Bytes> outputs;
    for (const Bytes& entry : corpus.entries)
        outputs.emplace_back(entry.size());
    // The corpus is constant and the memory file is given a writable pointer, so it works on a
    // copy, made once outside the timing.
    Bytes archive(corpus.archive);
    for (auto _ : state) {
        CMemFile file(archive.data(), static_cast<unsigned>(archive.size()), 0);
        // Declared after the file it loads from, so it is destroyed before it.
        CktZipArchive zip(CktZipArchive::DefaultBufferSize);
        zip.Load(&file);
        size_t produced = 0;
        for (int index = 0; index < EntryCount; ++index) {
            CktZipFile* entry = zip.FindFile(CString(("bin/part" + std::to_string(index)).c_str()));
            // The length comes from the archive, while the buffer was sized from the original
            // entry; they agree because the archive was saved from those entries.
            produced += entry->Read(outputs[index].data(), static_cast<unsigned>(entry->GetLength()));
            entry->Close();
        }
        benchmark::DoNotOptimize(produced);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalSize));
}

}  // namespace

// Each benchmark repeats until at least three seconds have been timed.
BENCHMARK(BM_BareDeflate)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_ZipSave)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_BareInflate)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_ZipLoad)->Unit(benchmark::kMillisecond)->MinTime(3.0);
