// The digital signature record that may stand between the central directory and the end
// record. It is read and kept, never written.
#pragma once

#include "CktZipRecord.h"

class CktZipSignatureRecord : public CktZipRecord {
    DECLARE_RUNTIME_CLASS(CktZipSignatureRecord)
public:
    static constexpr uint32_t Signature = 0x05054B50;
    static constexpr uint32_t FixedSize = 6;

    CktZipSignatureRecord();
    ~CktZipSignatureRecord() override;

    // Sets the signature and copies length bytes of data.
    void Initialize(uint16_t length, const void* data);

    void Empty() override;
    void Read(CFile* file) override;
    // Writes nothing.
    void Write(CFile* file) override;
    uint32_t CalculateSize() override;

    uint16_t m_dataLength = 0;
    unsigned char* m_data = nullptr;  // m_dataLength bytes, owned
};
