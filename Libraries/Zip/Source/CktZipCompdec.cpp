/*
 * Packs a buffer into one zlib-compressed block behind a small header, and unpacks such a block
 * again. Both directions clear the outputs first and set them only on success, so a null out is
 * the sign of failure. The result comes from the caller's allocator if given, else from new[], and
 * then the caller must free it with delete[].
 */
#include "CktZipCompdec.h"

#include "CktZipByteOrder.h"
#include "CktZipCompdecAllocator.h"
#include "CktZipCompdecHeader.h"

#include <zlib.h>

#include <cstring>
#include <new>

namespace {

unsigned char* CompdecAllocate(uint64_t size, CktZipCompdecAllocator* allocator)
{
    // The allocator takes a 32-bit size, so a larger request fails instead of being cut short.
    if (size > 0xFFFFFFFFu)
        return nullptr;
    if (allocator)
        return static_cast<unsigned char*>(allocator->Allocate(static_cast<unsigned int>(size)));
    // At least one byte is requested.
    return new (std::nothrow) unsigned char[size == 0 ? 1 : size];
}

// A block from the caller's allocator stays the caller's: there is no way to give it back.
void CompdecRelease(unsigned char* block, CktZipCompdecAllocator* allocator)
{
    if (!allocator)
        delete[] block;
}

}  // namespace

void CktZipCompdec::Compress(const unsigned char* data, unsigned int size, unsigned char*& out, unsigned int& outSize,
                             CktZipCompdecAllocator* allocator)
{
    out = nullptr;
    outSize = 0;
    // Room for data that does not shrink: 5000 bytes get 5000 + 5 + 12 = 5017. The sum is 64-bit
    // so that it cannot wrap.
    const uint64_t room = uint64_t(size) + size / 1000 + 12;
    const uint64_t total = room + CktZipCompdecHeader::HeaderSize;
    unsigned char* block = CompdecAllocate(total, allocator);
    if (!block)
        return;
    std::memset(block, 0, total);
    uLongf bodySize = static_cast<uLongf>(room);
    if (compress(block + CktZipCompdecHeader::HeaderSize, &bodySize, data, size) != Z_OK) {
        CompdecRelease(block, allocator);
        return;
    }
    std::memcpy(block, CktZipCompdecHeader::HeaderSignature, 4);
    CktZipByteOrder::Put32(block + 4, CktZipCompdecHeader::HeaderSize);
    CktZipByteOrder::Put32(block + 8, static_cast<uint32_t>(bodySize));
    // The original size is stored because Decompress allocates its output from it.
    CktZipByteOrder::Put32(block + 12, size);
    out = block;
    outSize = static_cast<unsigned int>(CktZipCompdecHeader::HeaderSize + bodySize);
}

void CktZipCompdec::Decompress(const unsigned char* in, unsigned int inSize, unsigned char*& out,
                               unsigned int& outSize, CktZipCompdecAllocator* allocator)
{
    out = nullptr;
    outSize = 0;
    if (!in || inSize < CktZipCompdecHeader::HeaderSize || std::memcmp(in, CktZipCompdecHeader::HeaderSignature, 3) != 0)
        return;
    // The body is found through the stored header size, so a longer header is skipped correctly.
    const uint32_t headerSize = CktZipByteOrder::Get32(in + 4);
    const uint32_t bodySize = CktZipByteOrder::Get32(in + 8);
    const uint32_t dataSize = CktZipByteOrder::Get32(in + 12);
    // The sizes come from the block: the body must lie within the input.
    if (headerSize < CktZipCompdecHeader::HeaderSize || uint64_t(headerSize) + bodySize > inSize ||
        dataSize > MaximumDataSize)
        return;
    unsigned char* block = CompdecAllocate(dataSize, allocator);
    if (!block)
        return;
    std::memset(block, 0, dataSize);
    // Holds the capacity going in and the number of bytes written coming out.
    uLongf produced = dataSize;
    uLong consumed = bodySize;
    // uncompress2 refuses a body that holds more data than announced, or that ends early.
    if (uncompress2(block, &produced, in + headerSize, &consumed) != Z_OK) {
        CompdecRelease(block, allocator);
        return;
    }
    out = block;
    outSize = static_cast<unsigned int>(produced);
}
