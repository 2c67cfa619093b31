// Helpers shared by the zip tests: archives as byte vectors, a raw archive builder for inputs
// the library would never write, and the command-line zip tools.
#pragma once

#include "CMemFile.h"
#include "CString.h"
#include "CktZipArchive.h"
#include "CktZipFile.h"
#include "CktZipMemoryFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ZipTest {

typedef std::vector<unsigned char> Bytes;

inline Bytes ToBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// The content of a memory file.
inline Bytes Content(CMemFile& file)
{
    // The buffer is read directly, so the file position neither matters nor moves. A file without
    // a buffer gives an empty vector.
    const unsigned char* buffer = file.m_pBuffer;
    return buffer ? Bytes(buffer, buffer + file.GetLength()) : Bytes();
}

inline Bytes SaveArchive(CktZipArchive& archive)
{
    CMemFile file(4096);
    archive.Save(&file);
    return Content(file);
}

// Loads bytes into archive (through a memory file wrapping a copy of them).
inline void LoadArchive(CktZipArchive& archive, const Bytes& bytes)
{
    // The memory file wants a writable pointer, hence the copy. It lives only until this function
    // returns, so Load has to take over whatever the archive needs later.
    Bytes copy(bytes);
    CMemFile file(copy.empty() ? nullptr : copy.data(), static_cast<unsigned>(copy.size()), 0);
    archive.Load(&file);
}

// Reads an entry to its end in chunks of chunk bytes; does not close it.
inline Bytes ReadAll(CktZipFile* entry, unsigned chunk = 4096)
{
    Bytes result;
    std::vector<unsigned char> buffer(chunk);
    for (;;) {
        // Fewer bytes than asked for do not count as the end; only 0 does. When Read throws, the
        // bytes gathered so far are lost and the caller gets the exception.
        const unsigned got = entry->Read(buffer.data(), chunk);
        if (got == 0)
            break;
        result.insert(result.end(), buffer.begin(), buffer.begin() + got);
    }
    return result;
}

// Passes all the data in a single Write and leaves the entry open, so closing it is up to the
// caller.
inline void WriteAll(CktZipFile* entry, const Bytes& data)
{
    entry->Write(data.data(), static_cast<unsigned>(data.size()));
}

// Data that deflates to roughly a third: words from a small vocabulary with some noise.
inline Bytes MixedData(size_t size, uint32_t seed)
{
    static const char* const words[] = {"topic ", "branch ", "map ", "relationship ", "boundary ", "note ",
                                        "marker ", "callout ", "summary ", "\n"};
    // The same size and seed give the same bytes on each run, so tests can rely on fixed offsets
    // and counts.
    Bytes data;
    data.reserve(size);
    uint32_t state = seed * 2654435761u + 1;
    while (data.size() < size) {
        state = state * 1664525u + 1013904223u;
        // The top four bits are all zero in about one step out of 16; that step adds a noise byte
        // taken from bits 8 to 15.
        if ((state >> 28) == 0) {
            data.push_back(static_cast<unsigned char>(state >> 8));
            continue;
        }
        const char* word = words[(state >> 16) % 10];
        // The last word is cut where needed, so the result has exactly size bytes.
        for (; *word && data.size() < size; ++word)
            data.push_back(static_cast<unsigned char>(*word));
    }
    return data;
}

// CRC-32 as zip uses it, computed bit by bit.
inline uint32_t Crc(const Bytes& data)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : data) {
        crc ^= byte;
        // The mask 0u - (crc & 1) is all ones when the low bit is set and zero otherwise: a value
        // of 1 becomes 0xEDB88320, while 2 simply becomes 1.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    // Empty data gives the complement of 0xFFFFFFFF, which is 0, as the test of the empty entry
    // expects.
    return ~crc;
}

// Raw deflate of data, as a zip entry holds it, made by the library's own writer.
inline Bytes RawDeflate(const Bytes& data)
{
    CktZipArchive archive(CString(), 0, 4096, 4096);
    CktZipFile* entry = archive.AddFile(CString(u"x"), CString(), 0, 0, 0, nullptr);
    entry->Write(data.data(), static_cast<unsigned>(data.size()));
    // Close has to come before GetData, as it finishes the stream. Empty data gives the two bytes
    // 03 00.
    entry->Close();
    return Content(*entry->GetData());
}

// Low byte first, as zip stores numbers: 0x1234 becomes 34 12.
inline void Put16(Bytes& bytes, uint16_t value)
{
    bytes.push_back(static_cast<unsigned char>(value));
    bytes.push_back(static_cast<unsigned char>(value >> 8));
}

inline void Put32(Bytes& bytes, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<unsigned char>(value >> shift));
}

// at() throws std::out_of_range when the bytes run out, so a record that came out too short fails
// the test instead of being read past its end.
inline uint16_t Get16(const Bytes& bytes, size_t at)
{
    return static_cast<uint16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
}

inline uint32_t Get32(const Bytes& bytes, size_t at)
{
    return Get16(bytes, at) | (static_cast<uint32_t>(Get16(bytes, at + 2)) << 16);
}

// Builds an archive byte by byte, with every field under the test's control.
struct RawEntry {
    std::string name;
    Bytes data;  // as stored in the archive (already compressed for method 8)
    uint16_t method = 0;
    uint16_t flags = 0;
    uint32_t crc = 0;
    // Both sizes are written just as given, while data always goes in whole, so a test can make
    // them disagree.
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    // The central header's values, when they should differ from the local ones.
    bool centralDiffers = false;
    // Used only when centralDiffers is set. The CRC is the one value that can differ; flags,
    // method and sizes are shared by both headers.
    uint32_t centralCrc = 0;
    // When false, the local header and data are still written, but the entry is missing from the
    // central directory and its count.
    bool writeCentral = true;
    // Goes into the central header only, since a local header has no comment field.
    std::string comment;

    // Gives an entry whose CRC and sizes all agree with content, so a test can then spoil a single
    // field. The method stays 0, hence the equal sizes.
    static RawEntry Stored(const std::string& name, const Bytes& content)
    {
        RawEntry entry;
        entry.name = name;
        entry.data = content;
        entry.crc = Crc(content);
        entry.compressedSize = entry.uncompressedSize = static_cast<uint32_t>(content.size());
        return entry;
    }
    static RawEntry Deflated(const std::string& name, const Bytes& content)
    {
        RawEntry entry;
        entry.name = name;
        entry.data = RawDeflate(content);
        entry.method = 8;
        // The CRC and the uncompressed size describe content, and only compressedSize describes
        // the deflated bytes in data.
        entry.crc = Crc(content);
        entry.compressedSize = static_cast<uint32_t>(entry.data.size());
        entry.uncompressedSize = static_cast<uint32_t>(content.size());
        return entry;
    }
};

// Writes the local headers with their data, then the central directory, then the end record. One
// stored entry "s" of 22 bytes takes 30 + 1 + 22, so the directory starts at 53; its header takes
// 46 + 1 and the end record 22, which makes 122 bytes.
inline Bytes BuildRawArchive(const std::vector<RawEntry>& entries, bool withEnd = true,
                             const std::string& comment = std::string())
{
    Bytes archive;
    // Holds an offset for entries left out of the directory too, so that the index of an entry
    // also fits here.
    std::vector<uint32_t> offsets;
    for (const RawEntry& entry : entries) {
        offsets.push_back(static_cast<uint32_t>(archive.size()));
        Put32(archive, 0x04034B50);
        Put16(archive, 20);
        Put16(archive, entry.flags);
        Put16(archive, entry.method);
        Put16(archive, 0);
        Put16(archive, 0x21);
        Put32(archive, entry.crc);
        Put32(archive, entry.compressedSize);
        Put32(archive, entry.uncompressedSize);
        Put16(archive, static_cast<uint16_t>(entry.name.size()));
        Put16(archive, 0);
        archive.insert(archive.end(), entry.name.begin(), entry.name.end());
        archive.insert(archive.end(), entry.data.begin(), entry.data.end());
    }
    const uint32_t directoryOffset = static_cast<uint32_t>(archive.size());
    uint16_t count = 0;
    for (size_t index = 0; index < entries.size(); ++index) {
        const RawEntry& entry = entries[index];
        if (!entry.writeCentral)
            continue;
        ++count;
        Put32(archive, 0x02014B50);
        Put16(archive, 0x031E);
        Put16(archive, 20);
        Put16(archive, entry.flags);
        Put16(archive, entry.method);
        Put16(archive, 0);
        Put16(archive, 0x21);
        Put32(archive, entry.centralDiffers ? entry.centralCrc : entry.crc);
        Put32(archive, entry.compressedSize);
        Put32(archive, entry.uncompressedSize);
        Put16(archive, static_cast<uint16_t>(entry.name.size()));
        Put16(archive, 0);
        Put16(archive, static_cast<uint16_t>(entry.comment.size()));
        Put16(archive, 0);
        Put16(archive, 0);
        Put32(archive, 0);
        Put32(archive, offsets[index]);
        archive.insert(archive.end(), entry.name.begin(), entry.name.end());
        archive.insert(archive.end(), entry.comment.begin(), entry.comment.end());
    }
    // Taken before the end record is appended, which would otherwise be counted in.
    const uint32_t directorySize = static_cast<uint32_t>(archive.size()) - directoryOffset;
    // Without the end record nothing points to the directory, and the archive comment is left out
    // as well.
    if (withEnd) {
        Put32(archive, 0x06054B50);
        Put16(archive, 0);
        Put16(archive, 0);
        Put16(archive, count);
        Put16(archive, count);
        Put32(archive, directorySize);
        Put32(archive, directoryOffset);
        Put16(archive, static_cast<uint16_t>(comment.size()));
        archive.insert(archive.end(), comment.begin(), comment.end());
    }
    return archive;
}

// A temporary folder removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/TlZipTest.XXXXXX";
        const char* made = mkdtemp(pattern);
        // The path is copied because made points into the local array. If no folder could be made
        // the path is empty, and the destructor then removes nothing.
        m_path = made ? made : "";
    }
    ~TempFolder()
    {
        if (!m_path.empty())
            std::system(("rm -rf '" + m_path + "'").c_str());
    }
    // A copy would remove the same folder when it goes, perhaps while the other object still uses
    // it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_path; }
    // Only joins the path; no file is created.
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

inline void WriteFileBytes(const std::string& path, const Bytes& bytes)
{
    // An existing file is replaced. The stream closes on return, so a tool started afterwards
    // finds the file finished.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The iterators read raw characters, so white space is kept. A file that cannot be opened
    // gives an empty vector, just like an empty file.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool HaveTool(const char* name)
{
    // The shell looks the name up without running the tool and exits with 0 when it finds it.
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command in the C locale; its exit status, output in output.
inline int RunTool(const std::string& command, std::string& output)
{
    output.clear();
    // Takes one simple command with its arguments: in a chain, the locale setting would reach only
    // the first command and the redirection only the last. Error output ends up in output too.
    FILE* pipe = popen(("LC_ALL=C " + command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[512];
    size_t got;
    // Reads until the command closes its output, and only then waits in pclose; waiting first
    // could hang once the pipe is full. Appending with a count keeps zero bytes.
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, got);
    const int status = pclose(pipe);
    // A command ended by a signal gives -1, the same as a pipe that could not be opened.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace ZipTest
