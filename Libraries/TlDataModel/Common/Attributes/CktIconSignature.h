// The identity of an icon picture: 16 signature bytes, all zero when empty. As a key it hashes
// as the exclusive-or of its four 32-bit words and compares bytewise. Its text is the Base64 of
// the 16 bytes (24 characters ending "==").
#pragma once

#include "CElementTraits.h"

#include <cstddef>
#include <cstdint>

class CString;

class CktIconSignature {
public:
    static constexpr size_t ByteCount = 16;

    CktIconSignature() = default;
    // From the text form. Bytes the text does not give stay zero; a text of more than 16 bytes
    // gives the all-zero signature.
    explicit CktIconSignature(const CString& text);
    CktIconSignature(const CktIconSignature& other) = default;
    CktIconSignature& operator=(const CktIconSignature& other) = default;
    virtual ~CktIconSignature();

    const unsigned char* GetBytes() const { return m_bytes; }
    unsigned char* GetBytes() { return m_bytes; }
    // Word i of the four 32-bit words, read little-endian from the bytes.
    uint32_t GetWord(size_t index) const;

    bool operator==(const CktIconSignature& other) const;
    bool operator!=(const CktIconSignature& other) const { return !(*this == other); }
    uint32_t Hash() const;
    // The text form.
    operator CString() const;

private:
    alignas(4) unsigned char m_bytes[ByteCount] = {};
};

template <>
class CElementTraits<CktIconSignature> {
public:
    static uint32_t Hash(const CktIconSignature& element) { return element.Hash(); }
    static bool CompareElements(const CktIconSignature& a, const CktIconSignature& b) { return a == b; }
};
