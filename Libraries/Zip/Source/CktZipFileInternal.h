// What the archive asks of an entry while it reads the central directory.
#pragma once

class CktZipDirectoryFileHeaderRecord;

class CktZipFileInternal {
public:
    virtual ~CktZipFileInternal() = default;
    // Takes record as the entry's central header; throws CktZipException code 8 when its name,
    // sizes or CRC differ from the local header's.
    virtual void InitializeDirectoryFileHeaderRecord(CktZipDirectoryFileHeaderRecord* record) = 0;
};
