// The times, size, attributes and full path of a file or folder.
#pragma once

#include "CString.h"
#include "CTime.h"

#include <cstdint>

struct CFileStatus {
    enum : uint8_t {
        readOnly = 0x01,
        hidden = 0x02,
        directory = 0x10,
        archive = 0x20  // modified since backup
    };

    CFileStatus();
    // Zero times, size 0, no attributes and an empty path.
    void Reset();

    CTime m_creationTime;
    CTime m_modificationTime;
    CTime m_accessTime;
    int32_t m_size;  // the low 32 bits of the data size
    uint8_t m_attributes;
    CString m_fullPath;
};
