// The 16-byte identity of a document object, an object reference or a baseline. The bytes are
// those of a GUID in its own order; the text form is their Base64.
#pragma once

#include "CElementTraits.h"

#include <cstddef>
#include <cstdint>

class CString;

class CktId {
public:
    static constexpr size_t ByteCount = 16;

    // The null id: 16 zero bytes.
    CktId() = default;
    // The id whose bytes the Base64 text encodes. A text of fewer bytes leaves the rest zero;
    // one of more than 16 bytes gives the null id.
    explicit CktId(const CString& text);

    // The bytes of a newly created GUID.
    void MakeUnique();
    bool IsNull() const;
    // The Base64 text of the 16 bytes: 24 characters ending in "==".
    operator CString() const;

    const unsigned char* GetBytes() const { return m_bytes; }
    unsigned char* GetBytes() { return m_bytes; }
    // Word i of the four 32-bit words, read little-endian from the bytes.
    uint32_t GetWord(size_t index) const;

    bool operator==(const CktId& other) const;
    bool operator!=(const CktId& other) const { return !(*this == other); }
    // The bytes compared as unsigned values from the first to the last.
    int Compare(const CktId& other) const;
    bool operator<(const CktId& other) const { return Compare(other) < 0; }
    // The exclusive-or of the four words.
    uint32_t Hash() const;

    // Base64 of any bytes, and its reverse into at most capacity bytes. Decode answers the
    // number of bytes the text encodes, which may exceed the capacity; only capacity bytes are
    // written. White space is skipped; decoding stops at the padding or at any other character.
    static CString EncodeBase64(const unsigned char* bytes, size_t count);
    static size_t DecodeBase64(const CString& text, unsigned char* buffer, size_t capacity);

private:
    alignas(4) unsigned char m_bytes[ByteCount] = {};
};

// Ids as keys of hash maps and ordered maps.
template <>
class CElementTraits<CktId> {
public:
    static uint32_t Hash(const CktId& element) { return element.Hash(); }
    static bool CompareElements(const CktId& a, const CktId& b) { return a == b; }
    static int CompareElementsOrdered(const CktId& a, const CktId& b) { return a.Compare(b); }
};
