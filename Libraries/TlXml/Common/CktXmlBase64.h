// The base64 codec of the binary values (the standard alphabet with "=" padding, no line
// breaks). Decoding never writes more bytes than the caller's buffer holds.
#pragma once

#include "CktXmlLifetime.h"

#include <cstddef>
#include <cstdint>

class CString;

class CktXmlBase64 {
public:
    // Holds the decoding table between the lifetime's registration and its removal.
    class CktState : public CktXmlLifetime {
    public:
        CktState();
        ~CktState() override;
        CktState(const CktState&) = delete;
        CktState& operator=(const CktState&) = delete;

        void PreInitialize() override;
        void PostUninitialize() override;

        // 128 entries by character code: the alphabet's values, 0 for "=", 0xFF otherwise.
        const uint8_t* GetDecodingTable() const { return m_pDecodingTable; }

    private:
        uint8_t* m_pDecodingTable = nullptr;
    };

    static CktState m_state;
    static const char16_t EncodingAlphabet[];

    // 4 characters for every started group of three bytes.
    static size_t CalculateEncodedLength(const void* data, size_t count);
    // Writes outLength characters (CalculateEncodedLength of count) and a zero unit after
    // them; a shorter out receives only the whole groups that fit.
    static void EncodeBytes(const void* data, size_t count, char16_t* out, size_t outLength);
    static CString EncodeBytes(const void* data, size_t count);
    // 3 bytes for each whole group of four characters, less one for each "=" among the last
    // two characters of the last whole group.
    static size_t CalculateDecodedLength(const char16_t* text);
    // Decodes the whole groups of four characters (a shorter tail is ignored); at most outSize
    // bytes are written. Characters outside the alphabet count as 0xFF.
    static void DecodeBytes(const char16_t* text, void* out, size_t outSize);
};
