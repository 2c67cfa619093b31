// A folder entry: no data, stored (method 0), stamped with the local time it was made.
#pragma once

#include "CktZipFile.h"

class CTime;

class CktZipFolderFile : public CktZipFile {
public:
    static constexpr uint16_t Version = 0x1400;

    // A folder entry of a loaded archive; takes over local.
    explicit CktZipFolderFile(CktZipLocalFileHeaderRecord* local);
    // A folder entry to write.
    CktZipFolderFile(const CString& name, const CString& comment, uint16_t internalAttributes,
                     uint32_t externalAttributes);
    ~CktZipFolderFile() override;

    // 0.
    unsigned Read(void* buffer, unsigned count) override;
    // Nothing.
    void Write(const void* buffer, unsigned count) override;
    void Flush() override;
    // A written folder gets CRC and sizes 0 in both headers.
    void Close() override;
    void Abort() override;

    // The MS-DOS time (hour << 11 | minute << 5 | second / 2) and date
    // ((year - 1980) << 9 | month << 5 | day) of a time in the default time zone.
    static void GetDosTimeAndDate(const CTime& time, uint16_t& dosTime, uint16_t& dosDate);
};
