/*
 * Turns the description of a clip into a byte header and back. The fixed fields are followed by
 * two tables of id pairs, parents and then renewals, and after them comes the payload, which this
 * code locates but neither writes nor interprets. WriteHeader derives the offsets from the counts,
 * and Read accepts exactly those offsets, so the two must change together. The Put and Get helpers
 * fix the byte order for both.
 */
#include "CktClipStream.h"

#include <cmath>
#include <cstring>

namespace {

// Puts the low byte first on any machine: 0x01020304 is written as 04 03 02 01.
void PutWord(std::vector<unsigned char>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

void PutFloat(std::vector<unsigned char>& out, float value)
{
    uint32_t word = 0;
    // Copying the bits keeps the value exact and lets floats share the byte order of the words.
    std::memcpy(&word, &value, sizeof word);
    PutWord(out, word);
}

void PutId(std::vector<unsigned char>& out, const CktId& id)
{
    out.insert(out.end(), id.GetBytes(), id.GetBytes() + CktId::ByteCount);
}

uint32_t GetWordAt(const unsigned char* bytes, size_t offset)
{
    // Reading single bytes needs no alignment. The caller must have made sure that four bytes lie
    // at the offset.
    return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<uint32_t>(bytes[offset + 2]) << 16 | static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

float GetFloatAt(const unsigned char* bytes, size_t offset)
{
    const uint32_t word = GetWordAt(bytes, offset);
    float value = 0.0f;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

CktId GetIdAt(const unsigned char* bytes, size_t offset)
{
    CktId id;
    std::memcpy(id.GetBytes(), bytes + offset, CktId::ByteCount);
    return id;
}

// An image size in millimetres: finite, not negative, at most ten metres.
bool IsSaneSize(float value)
{
    return std::isfinite(value) && value >= 0.0f && value <= 10000.0f;
}

}  // namespace

bool CktClipStream::IsKnownKind(uint32_t kind)
{
    switch (kind) {
    // Kind 0 is accepted too, and Read lets it come without a payload. A kind missing from this
    // list makes Read report the data as damaged.
    case 0:
    case KindTopics:
    case KindBoundary:
    case KindMarker:
    case KindPngImage:
    case KindMetafileImage:
    case KindIconImage:
        return true;
    default:
        return false;
    }
}

std::vector<unsigned char> CktClipStream::WriteHeader() const
{
    std::vector<unsigned char> out;
    out.reserve(HeaderSize + EntrySize * (parents.size() + renewals.size()));
    const uint32_t parentCount = static_cast<uint32_t>(parents.size());
    const uint32_t renewalCount = static_cast<uint32_t>(renewals.size());
    // The order of these calls is the layout Read relies on: magic and kind at 0 and 4, the ids at
    // 8, 24 and 40, counts and offsets from 56 to 72, the image size at 76 and 80.
    PutWord(out, Magic);
    PutWord(out, kind);
    PutId(out, sourceMapId);
    PutId(out, clipboardId);
    PutId(out, instanceId);
    PutWord(out, parentCount);
    PutWord(out, HeaderSize);
    PutWord(out, renewalCount);
    // With the 84 bytes of fixed fields and 32 bytes per pair, 2 parents and 1 renewal put the
    // renewals at 84 + 64 = 148 and the payload at 180.
    PutWord(out, HeaderSize + EntrySize * parentCount);
    PutWord(out, HeaderSize + EntrySize * (parentCount + renewalCount));
    PutFloat(out, imageWidth);
    PutFloat(out, imageHeight);
    for (const auto& [object, parent] : parents) {
        PutId(out, object);
        PutId(out, parent);
    }
    for (const auto& [oldId, newId] : renewals) {
        PutId(out, oldId);
        PutId(out, newId);
    }
    return out;
}

CktClipStream::EktReadResult CktClipStream::Read(const unsigned char* bytes, size_t length, size_t& payloadOffset)
{
    *this = CktClipStream();
    payloadOffset = 0;
    // Data too short for the magic, or with another one, is simply not a clip; data that has the
    // magic but ends within the fixed fields is a damaged clip.
    if (bytes == nullptr || length < 4 || GetWordAt(bytes, 0) != Magic)
        return kReadNotAClip;
    if (length < HeaderSize)
        return kReadDamaged;
    // Everything goes into locals until the last check has passed, so rejected data leaves the
    // stream at its defaults and the payload offset at 0.
    const uint32_t readKind = GetWordAt(bytes, 4);
    const uint64_t parentCount = GetWordAt(bytes, 56);
    const uint64_t renewalCount = GetWordAt(bytes, 64);
    const uint64_t parentOffset = GetWordAt(bytes, 60);
    const uint64_t renewalOffset = GetWordAt(bytes, 68);
    const uint64_t payload = GetWordAt(bytes, 72);
    const float width = GetFloatAt(bytes, 76);
    const float height = GetFloatAt(bytes, 80);
    // 64-bit sums: no count can wrap an offset around.
    if (!IsKnownKind(readKind) || parentOffset != HeaderSize || renewalOffset != HeaderSize + EntrySize * parentCount ||
        payload != renewalOffset + EntrySize * renewalCount || payload > length || !IsSaneSize(width) ||
        !IsSaneSize(height))
        return kReadDamaged;
    // A clip of objects or a picture carries a payload.
    if (readKind != 0 && payload == length)
        return kReadDamaged;
    kind = readKind;
    sourceMapId = GetIdAt(bytes, 8);
    clipboardId = GetIdAt(bytes, 24);
    instanceId = GetIdAt(bytes, 40);
    imageWidth = width;
    imageHeight = height;
    // The payload offset, which lies behind both tables, was found to be within the length. This
    // bounds the counts by the data at hand, so neither the reserve nor the reads below can go
    // beyond it.
    parents.reserve(static_cast<size_t>(parentCount));
    for (uint64_t index = 0; index < parentCount; ++index) {
        const size_t at = static_cast<size_t>(parentOffset + EntrySize * index);
        // The second id of a pair starts 16 bytes after the first.
        parents.emplace_back(GetIdAt(bytes, at), GetIdAt(bytes, at + 16));
    }
    renewals.reserve(static_cast<size_t>(renewalCount));
    for (uint64_t index = 0; index < renewalCount; ++index) {
        const size_t at = static_cast<size_t>(renewalOffset + EntrySize * index);
        renewals.emplace_back(GetIdAt(bytes, at), GetIdAt(bytes, at + 16));
    }
    payloadOffset = static_cast<size_t>(payload);
    return kReadOk;
}

uint32_t CktClipStream::ReadKind(const unsigned char* bytes, size_t length)
{
    CktClipStream stream;
    size_t payload = 0;
    // Answers 0 both for a clip of kind 0 and for data that Read rejects. The whole header with
    // its tables is checked to get there.
    return stream.Read(bytes, length, payload) == kReadOk ? stream.kind : 0;
}
