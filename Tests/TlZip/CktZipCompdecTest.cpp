/*
 * Round-trips data through Compress and Decompress, then feeds Decompress blocks with one header
 * field overwritten or the tail cut off. A block is a 16-byte header followed by a zlib stream.
 * Its memory belongs to the allocator when one is passed; otherwise the test releases it with
 * delete[]. A separate small test pins the code and the form of a thrown CktZipException.
 */
#include "CktZipCompdec.h"
#include "CktZipCompdecAllocator.h"
#include "CktZipException.h"
#include "TlZipExceptionTest.h"
#include "ZipTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using ZipTest::Bytes;

namespace {

// Owns the memory it hands out, so a block stays valid until the allocator is destroyed and must
// not be deleted by the test.
class RecordingAllocator : public CktZipCompdecAllocator {
public:
    void* Allocate(unsigned int size) override
    {
        m_sizes.push_back(size);
        m_blocks.emplace_back(new unsigned char[size]);
        return m_blocks.back().get();
    }
    std::vector<unsigned> m_sizes;
    std::vector<std::unique_ptr<unsigned char[]>> m_blocks;
};

}  // namespace

TEST(CktZipExceptionTest, TlZipExceptionTestThrowsCodeSixByValue)
{
    // Tells the outcomes apart: -1 remains if nothing is thrown, and -2 means another type was
    // thrown, such as a pointer to the exception, which the reference handler does not match.
    int code = -1;
    try {
        TlZipExceptionTest();
    } catch (CktZipException& exception) {
        code = exception.m_code;
    } catch (...) {
        code = -2;
    }
    EXPECT_EQ(code, 6);
}

TEST(CktZipCompdecTest, CompressAndDecompressRoundTrip)
{
    const Bytes data = ZipTest::MixedData(1000, 7);
    RecordingAllocator allocator;
    unsigned char* block = nullptr;
    unsigned int blockSize = 0;
    CktZipCompdec::Compress(data.data(), 1000, block, blockSize, &allocator);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(allocator.m_sizes.size(), 1u);
    // 1029 is the 16-byte header plus 1013, the worst case that zlib's compressBound gives for
    // 1000 bytes.
    EXPECT_EQ(allocator.m_sizes[0], 1029u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 3), "KTZ");
    EXPECT_EQ(block[3], 0);
    const Bytes header(block, block + 16);
    EXPECT_EQ(ZipTest::Get32(header, 4), 16u);
    EXPECT_EQ(ZipTest::Get32(header, 8) + 16, blockSize);
    EXPECT_EQ(ZipTest::Get32(header, 12), 1000u);
    EXPECT_EQ(block[16], 0x78);  // a zlib stream, not raw deflate

    unsigned char* out = nullptr;
    unsigned int outSize = 0;
    CktZipCompdec::Decompress(block, blockSize, out, outSize, nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Bytes(out, out + outSize), data);
    delete[] out;

    // Incompressible data still fits the room the codec reserves.
    Bytes noise(5000);
    uint32_t state = 1;
    for (unsigned char& byte : noise)
        byte = static_cast<unsigned char>((state = state * 1103515245u + 12345u) >> 16);
    // The old block belongs to the allocator, so overwriting the pointer leaks nothing.
    CktZipCompdec::Compress(noise.data(), 5000, block, blockSize, nullptr);
    ASSERT_NE(block, nullptr);
    CktZipCompdec::Decompress(block, blockSize, out, outSize, nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Bytes(out, out + outSize), noise);
    delete[] block;
    delete[] out;
}

TEST(CktZipCompdecTest, DecompressRefusesForeignAndInconsistentBlocks)
{
    const Bytes data = ZipTest::MixedData(3000, 3);
    unsigned char* block = nullptr;
    unsigned int blockSize = 0;
    CktZipCompdec::Compress(data.data(), 3000, block, blockSize, nullptr);
    ASSERT_NE(block, nullptr);
    const Bytes good(block, block + blockSize);
    delete[] block;

    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        size_t keep;
    };
    // A nonzero keep truncates the block; otherwise value is written little-endian at offset at.
    // 0x005A544C becomes "LTZ" and a zero, one byte away from the real signature. 0xFFFFFFF0 plus
    // 16 is 0 in 32 bits, so a wrapped sum would seem to fit.
    const Case cases[] = {
        {"other signature", 0, 0x005A544Cu, 0},
        {"body beyond the input", 8, 0x7FFFFFFFu, 0},
        {"header size beyond the input", 4, 0xFFFFFFF0u, 0},
        {"header size too small", 4, 4, 0},
        {"announces less data than the body holds", 12, 2999, 0},
        {"announces an absurd size", 12, 0xFFFFFFFFu, 0},
        {"input cut short", 0, 0, 100},
    };
    for (const Case& test : cases) {
        Bytes bad(good);
        if (test.keep)
            bad.resize(test.keep);
        else
            for (int shift = 0; shift < 32; shift += 8)
                bad[test.at + shift / 8] = static_cast<unsigned char>(test.value >> shift);
        if (test.at == 0 && !test.keep)
            bad[3] = 0;
        // Both outputs start as junk, so the checks prove that Decompress itself resets them on
        // failure.
        unsigned char* out = reinterpret_cast<unsigned char*>(1);
        unsigned int outSize = 1;
        CktZipCompdec::Decompress(bad.data(), static_cast<unsigned>(bad.size()), out, outSize, nullptr);
        EXPECT_EQ(out, nullptr) << test.what;
        EXPECT_EQ(outSize, 0u) << test.what;
        delete[] out;
    }

    // A block that announces more data than its body holds gives what the body holds.
    Bytes longer(good);
    // 3001 is 0x0BB9, stored as B9 0B; the two upper bytes are already zero.
    longer[12] = static_cast<unsigned char>(3001 & 0xFF);
    longer[13] = static_cast<unsigned char>(3001 >> 8);
    unsigned char* out = nullptr;
    unsigned int outSize = 0;
    CktZipCompdec::Decompress(longer.data(), static_cast<unsigned>(longer.size()), out, outSize, nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(outSize, 3000u);
    delete[] out;
}
