/*
 * Holds the header in front of an entry's data and converts it to and from its on-disk bytes.
 * PreInitialize sets what is known before the data is, and Initialize later adds the CRC and
 * sizes. Read replaces the whole content from a file and leaves its outcome in m_signature. The
 * record owns the extra block, which Empty frees, so the paths that refill the record start with
 * Empty.
 */
#include "CktZipLocalFileHeaderRecord.h"

#include "CFile.h"
#include "CktZipByteOrder.h"

#include <algorithm>

IMPLEMENT_RUNTIME_CLASS(CktZipLocalFileHeaderRecord, CktZipRecord)

CktZipLocalFileHeaderRecord::CktZipLocalFileHeaderRecord() : CktZipRecord(Signature) {}

CktZipLocalFileHeaderRecord::~CktZipLocalFileHeaderRecord()
{
    // A virtual call in a destructor runs this class's own version, which frees the extra block.
    Empty();
}

// Has to come before Initialize, whose three values are cleared here.
void CktZipLocalFileHeaderRecord::PreInitialize(uint16_t version, uint16_t flags, uint16_t method, uint16_t time,
                                                uint16_t date, uint16_t extraLength, const CString& name,
                                                const void* extra)
{
    Empty();
    m_signature = Signature;
    m_versionNeeded = version;
    m_flags = flags;
    m_method = method;
    m_time = time;
    m_date = date;
    m_name = name;
    m_nameLength = static_cast<uint16_t>(Utf8Field(name).size());
    m_extra = CopyBlock(extra, extraLength);
    // A null extra gives no block, so the length is forced to 0 even if the caller passed another
    // one.
    m_extraLength = m_extra ? extraLength : 0;
}

// Leaves the name, extra block and other fields alone, so it can be called again when the values
// change.
void CktZipLocalFileHeaderRecord::Initialize(uint32_t crc, uint32_t compressedSize, uint32_t uncompressedSize)
{
    m_crc = crc;
    m_compressedSize = compressedSize;
    m_uncompressedSize = uncompressedSize;
}

// Can be called repeatedly: the pointer is nulled after the delete, and deleting null does
// nothing.
void CktZipLocalFileHeaderRecord::Empty()
{
    delete[] m_extra;
    m_extra = nullptr;
    m_signature = 0;
    m_versionNeeded = m_flags = m_method = m_time = m_date = 0;
    m_crc = m_compressedSize = m_uncompressedSize = 0;
    m_nameLength = m_extraLength = 0;
    m_name.Empty();
}

// The caller checks m_signature: Signature means a complete record, 0 a file that ended too early,
// and any other value a different record, with 30 bytes already consumed.
void CktZipLocalFileHeaderRecord::Read(CFile* file)
{
    Empty();
    unsigned char fixed[FixedSize];
    if (file->Read(fixed, FixedSize) != FixedSize)
        return;
    m_signature = CktZipByteOrder::Get32(fixed);
    if (m_signature != Signature)
        return;
    m_versionNeeded = CktZipByteOrder::Get16(fixed + 4);
    m_flags = CktZipByteOrder::Get16(fixed + 6);
    m_method = CktZipByteOrder::Get16(fixed + 8);
    m_time = CktZipByteOrder::Get16(fixed + 10);
    m_date = CktZipByteOrder::Get16(fixed + 12);
    m_crc = CktZipByteOrder::Get32(fixed + 14);
    m_compressedSize = CktZipByteOrder::Get32(fixed + 18);
    m_uncompressedSize = CktZipByteOrder::Get32(fixed + 22);
    m_nameLength = CktZipByteOrder::Get16(fixed + 26);
    m_extraLength = CktZipByteOrder::Get16(fixed + 28);
    // The name precedes the extra field in the file, so the order of the two calls matters. If
    // ReadBlock fails, its partly filled block is already in m_extra and Empty frees it.
    if (!ReadText(file, m_nameLength, m_name) || !ReadBlock(file, m_extraLength, m_extra))
        Empty();
}

// Lays out the record in one buffer for a single write. A 5-byte name and 4 extra bytes give 39
// bytes, with the name at offset 30 and the extra field at 35.
void CktZipLocalFileHeaderRecord::Write(CFile* file)
{
    const std::vector<char> name = Utf8Field(m_name);
    // Without a block the length counts as 0, which also makes the copy from the null pointer
    // below an empty one.
    const uint16_t extraLength = m_extra ? m_extraLength : 0;
    std::vector<unsigned char> bytes(FixedSize + name.size() + extraLength);
    unsigned char* fixed = bytes.data();
    CktZipByteOrder::Put32(fixed, m_signature);
    CktZipByteOrder::Put16(fixed + 4, m_versionNeeded);
    CktZipByteOrder::Put16(fixed + 6, m_flags);
    CktZipByteOrder::Put16(fixed + 8, m_method);
    CktZipByteOrder::Put16(fixed + 10, m_time);
    CktZipByteOrder::Put16(fixed + 12, m_date);
    CktZipByteOrder::Put32(fixed + 14, m_crc);
    CktZipByteOrder::Put32(fixed + 18, m_compressedSize);
    CktZipByteOrder::Put32(fixed + 22, m_uncompressedSize);
    // Measured from the encoded name rather than taken from m_nameLength, so a name changed
    // directly is still written with its right length.
    CktZipByteOrder::Put16(fixed + 26, static_cast<uint16_t>(name.size()));
    CktZipByteOrder::Put16(fixed + 28, extraLength);
    std::copy(name.begin(), name.end(), fixed + FixedSize);
    std::copy(m_extra, m_extra + extraLength, fixed + FixedSize + name.size());
    file->Write(bytes.data(), static_cast<unsigned>(bytes.size()));
}

// Uses the same name encoding and null rule as Write, and has to stay in step with it, so that the
// result equals the bytes written.
uint32_t CktZipLocalFileHeaderRecord::CalculateSize()
{
    return FixedSize + static_cast<uint32_t>(Utf8Field(m_name).size()) + (m_extra ? m_extraLength : 0);
}
