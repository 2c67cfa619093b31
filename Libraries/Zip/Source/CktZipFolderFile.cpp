/*
 * Implements an entry that has headers but no content, so reads return 0 and writes are ignored.
 * For a folder to write, the constructor fills both headers with the same name and time stamp, and
 * Close sets the CRC and sizes. For a folder loaded from an archive, Close only marks it closed
 * and leaves the header values as read.
 */
#include "CktZipFolderFile.h"

#include "CString.h"
#include "CTime.h"
#include "CktZipDirectoryFileHeaderRecord.h"
#include "CktZipLocalFileHeaderRecord.h"

#include <ctime>

CktZipFolderFile::CktZipFolderFile(CktZipLocalFileHeaderRecord* local) : CktZipFile(local, nullptr) {}

// The base default constructor runs first, giving writing mode and the two headers that are filled
// here.
CktZipFolderFile::CktZipFolderFile(const CString& name, const CString& comment, uint16_t internalAttributes,
                                   uint32_t externalAttributes)
{
    uint16_t time = 0;
    uint16_t date = 0;
    GetDosTimeAndDate(CTime::GetCurrentTime(), time, date);
    m_pLocalHeader->PreInitialize(Version, 0, 0, time, date, 0, name, nullptr);
    m_pDirectoryHeader->PreInitialize(Version, 0, 0, 0, time, date, 0, 0, internalAttributes, externalAttributes,
                                      name, comment, nullptr);
}

CktZipFolderFile::~CktZipFolderFile()
{
    // Only an entry still open is closed here, and nothing thrown by Close may leave a destructor.
    if (!m_closed) {
        try {
            Close();
        } catch (...) {
        }
    }
}

unsigned CktZipFolderFile::Read(void*, unsigned)
{
    return 0;
}

void CktZipFolderFile::Write(const void*, unsigned) {}

void CktZipFolderFile::Flush() {}

void CktZipFolderFile::Close()
{
    if (m_closed)
        return;
    if (m_mode == modeWriting)
        SetSizes(0, 0, 0);
    m_closed = true;
}

// There is no data to discard, so aborting is the same as closing, the header update included.
void CktZipFolderFile::Abort()
{
    Close();
}

// For 2024-03-15 13:45:30 the time is 13 << 11 | 45 << 5 | 15 = 0x6DAF and the date is 44 << 9 | 3
// << 5 | 15 = 0x586F. Seconds are halved to fit 5 bits, so an odd second is rounded down.
void CktZipFolderFile::GetDosTimeAndDate(const CTime& time, uint16_t& dosTime, uint16_t& dosDate)
{
    tm fields {};
    time.GetLocalTm(&fields);
    int year = fields.tm_year;  // the full year
    int month = fields.tm_mon;  // 1-12
    int day = fields.tm_mday;
    // The format covers 1980 to 2107.
    if (year < 1980) {
        year = 1980;
        month = 1;
        day = 1;
    } else if (year > 2107) {
        year = 2107;
        month = 12;
        day = 31;
    }
    dosTime = static_cast<uint16_t>((fields.tm_hour << 11) | (fields.tm_min << 5) | (fields.tm_sec / 2));
    dosDate = static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}
