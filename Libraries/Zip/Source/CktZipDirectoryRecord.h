// The end of central directory record: 22 bytes and the UTF-8 archive comment.
#pragma once

#include "CString.h"
#include "CktZipRecord.h"

// The public fields may be set directly; Write emits them as they stand.
class CktZipDirectoryRecord : public CktZipRecord {
    DECLARE_RUNTIME_CLASS(CktZipDirectoryRecord)
public:
    static constexpr uint32_t Signature = 0x06054B50;
    static constexpr uint32_t FixedSize = 22;

    CktZipDirectoryRecord();
    ~CktZipDirectoryRecord() override;

    void PreInitialize(uint16_t diskNumber, uint16_t directoryStartDisk, const CString& comment);
    void PostInitialize(uint16_t entriesOnDisk, uint16_t totalEntries, uint32_t directorySize,
                        uint32_t directoryOffset);

    void Empty() override;
    void Read(CFile* file) override;
    void Write(CFile* file) override;
    uint32_t CalculateSize() override;

    uint16_t m_diskNumber = 0;
    uint16_t m_directoryStartDisk = 0;
    // The two counts and the directory's size and offset stay 0 until PostInitialize or Read sets
    // them.
    uint16_t m_entriesOnDisk = 0;
    uint16_t m_totalEntries = 0;
    uint32_t m_directorySize = 0;
    uint32_t m_directoryOffset = 0;
    // Set by PreInitialize and Read. Write and CalculateSize ignore it and measure m_comment
    // again.
    uint16_t m_commentLength = 0;
    CString m_comment;
};
