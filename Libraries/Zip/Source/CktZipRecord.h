// One record of a zip archive's on-disk layout, read from and written to a file.
#pragma once

#include "CObject.h"

#include <cstdint>
#include <vector>

class CFile;
class CString;

class CktZipRecord : public CObject {
    DECLARE_RUNTIME_CLASS(CktZipRecord)
public:
    explicit CktZipRecord(uint32_t signature) : m_signature(signature) {}
    CktZipRecord(const CktZipRecord&) = delete;
    CktZipRecord& operator=(const CktZipRecord&) = delete;
    ~CktZipRecord() override = default;

    // Frees the owned bytes and clears every field, the signature included.
    virtual void Empty() = 0;
    // Reads the record at the file's position. When the signature read is not the record's,
    // reading stops there (the caller seeks back); when the file ends within the record, the
    // record is emptied, so that its signature reads 0.
    virtual void Read(CFile* file) = 0;
    virtual void Write(CFile* file) = 0;
    // The size on disk: the fixed part, the UTF-8 bytes of name and comment and the extra bytes.
    virtual uint32_t CalculateSize() = 0;

    uint32_t m_signature;

protected:
    // The UTF-8 bytes of a name or comment, at most 65535 of them (cut at a character boundary)
    // so that the length fits its 16-bit field.
    static std::vector<char> Utf8Field(const CString& text);
    // Reads count bytes as UTF-8 text; false when the file ends first. Bytes that are not valid
    // UTF-8 give an empty string.
    static bool ReadText(CFile* file, uint16_t count, CString& text);
    // Reads count bytes into a new block (null for 0); false when the file ends first.
    static bool ReadBlock(CFile* file, uint16_t count, unsigned char*& block);
    // A copy of count bytes (null for none).
    static unsigned char* CopyBlock(const void* bytes, uint16_t count);
};
