/*
 * Turns a regular file into a small byte record and finds the file again from it.
 * FSNewAliasDataFromPath writes the record and FSResolveAliasData checks it, then compares the
 * stored device and inode with what stat finds, first at the candidate and then at the stored
 * path. Both must agree on the byte layout.
 */
#include <Carbon/Aliases.h>

#include <sys/stat.h>

#include <cstring>

namespace {

constexpr char kAliasMagic[4] = {'T', 'L', 'a', 'l'};
// Offsets: magic 0, device 4, inode 12, path length 20, path 24. A 5-byte path thus makes a record
// of 29 bytes.
constexpr size_t kAliasHeader = 4 + 8 + 8 + 4;
constexpr uint32_t kAliasMaxPath = 4096;

// Lowest byte first, whatever the machine's order: 300 in 4 bytes is 2C 01 00 00, which AliasGet
// reads back from the last byte.
void AliasPut(std::vector<uint8_t>& data, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        data.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint64_t AliasGet(const uint8_t* at, int bytes)
{
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | at[i];
    return value;
}

bool AliasMatches(const char* path, uint64_t device, uint64_t inode)
{
    struct stat info;
    return path != nullptr && *path != 0 && stat(path, &info) == 0 && S_ISREG(info.st_mode) &&
           static_cast<uint64_t>(info.st_dev) == device && static_cast<uint64_t>(info.st_ino) == inode;
}

}  // namespace

std::vector<uint8_t> FSNewAliasDataFromPath(const char* utf8Path)
{
    std::vector<uint8_t> data;
    struct stat info;
    if (utf8Path == nullptr || stat(utf8Path, &info) != 0 || !S_ISREG(info.st_mode))
        return data;
    const size_t length = std::strlen(utf8Path);
    if (length > kAliasMaxPath)
        return data;
    data.insert(data.end(), kAliasMagic, kAliasMagic + 4);
    AliasPut(data, static_cast<uint64_t>(info.st_dev), 8);
    AliasPut(data, static_cast<uint64_t>(info.st_ino), 8);
    AliasPut(data, length, 4);
    data.insert(data.end(), utf8Path, utf8Path + length);
    return data;
}

bool FSResolveAliasData(const std::vector<uint8_t>& data, const char* candidatePath, std::string& resolvedPath)
{
    if (data.size() < kAliasHeader || std::memcmp(data.data(), kAliasMagic, 4) != 0)
        return false;
    const uint64_t device = AliasGet(data.data() + 4, 8);
    const uint64_t inode = AliasGet(data.data() + 12, 8);
    const uint64_t length = AliasGet(data.data() + 20, 4);
    // The size must fit exactly, so a cut or lengthened record is refused before the path is read.
    if (length > kAliasMaxPath || data.size() != kAliasHeader + length)
        return false;
    if (AliasMatches(candidatePath, device, inode)) {
        resolvedPath = candidatePath;
        return true;
    }
    const std::string last(reinterpret_cast<const char*>(data.data() + kAliasHeader), static_cast<size_t>(length));
    if (AliasMatches(last.c_str(), device, inode)) {
        resolvedPath = last;
        return true;
    }
    return false;
}
