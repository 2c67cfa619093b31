// The central directory file header of one entry: 46 bytes, the UTF-8 name, the extra field and
// the entry comment.
#pragma once

#include "CString.h"
#include "CktZipRecord.h"

class CktZipDirectoryFileHeaderRecord : public CktZipRecord {
    DECLARE_RUNTIME_CLASS(CktZipDirectoryFileHeaderRecord)
public:
    static constexpr uint32_t Signature = 0x02014B50;
    static constexpr uint32_t FixedSize = 46;

    CktZipDirectoryFileHeaderRecord();
    ~CktZipDirectoryFileHeaderRecord() override;

    // Sets the signature and these fields, clears CRC, sizes and the local-header offset, copies
    // extraLength bytes.
    void PreInitialize(uint16_t versionMadeBy, uint16_t versionNeeded, uint16_t flags, uint16_t method,
                       uint16_t time, uint16_t date, uint16_t extraLength, uint16_t diskNumberStart,
                       uint16_t internalAttributes, uint32_t externalAttributes, const CString& name,
                       const CString& comment, const void* extra);
    void Initialize(uint32_t crc, uint32_t compressedSize, uint32_t uncompressedSize);
    void PostInitialize(uint32_t localHeaderOffset);

    void Empty() override;
    void Read(CFile* file) override;
    void Write(CFile* file) override;
    uint32_t CalculateSize() override;

    uint16_t m_versionMadeBy = 0;
    uint16_t m_versionNeeded = 0;
    uint16_t m_flags = 0;
    uint16_t m_method = 0;
    uint16_t m_time = 0;
    uint16_t m_date = 0;
    uint32_t m_crc = 0;
    uint32_t m_compressedSize = 0;
    uint32_t m_uncompressedSize = 0;
    uint16_t m_nameLength = 0;
    uint16_t m_extraLength = 0;
    uint16_t m_commentLength = 0;
    uint16_t m_diskNumberStart = 0;
    uint16_t m_internalAttributes = 0;
    uint32_t m_externalAttributes = 0;
    uint32_t m_localHeaderOffset = 0;
    CString m_name;
    CString m_comment;
    unsigned char* m_extra = nullptr;  // m_extraLength bytes, owned
};
