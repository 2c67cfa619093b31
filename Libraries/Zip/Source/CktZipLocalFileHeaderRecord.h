// The local file header that stands in front of each entry's data: 30 bytes, the UTF-8 name
// and the extra field.
#pragma once

#include "CString.h"
#include "CktZipRecord.h"

class CktZipLocalFileHeaderRecord : public CktZipRecord {
    DECLARE_RUNTIME_CLASS(CktZipLocalFileHeaderRecord)
public:
    static constexpr uint32_t Signature = 0x04034B50;
    static constexpr uint32_t FixedSize = 30;

    CktZipLocalFileHeaderRecord();
    ~CktZipLocalFileHeaderRecord() override;

    // Sets the signature and these fields, clears CRC and sizes, copies extraLength bytes.
    void PreInitialize(uint16_t version, uint16_t flags, uint16_t method, uint16_t time, uint16_t date,
                       uint16_t extraLength, const CString& name, const void* extra);
    void Initialize(uint32_t crc, uint32_t compressedSize, uint32_t uncompressedSize);

    void Empty() override;
    void Read(CFile* file) override;
    void Write(CFile* file) override;
    uint32_t CalculateSize() override;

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
    CString m_name;
    unsigned char* m_extra = nullptr;  // m_extraLength bytes, owned
};
