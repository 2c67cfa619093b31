/*
 * Loads the bytes as a zip archive in memory and drains each entry, so that entry data is read as
 * well as the directory.
 */
#include "FuzzTargets.h"

#include "CException.h"
#include "CMemFile.h"
#include "CktZipArchive.h"
#include "CktZipException.h"
#include "CktZipFile.h"

#include <vector>

bool TlFuzz::LoadZipArchive(const uint8_t* data, size_t size)
{
    // The copy gives the memory file a writable buffer, which outlives the archive reading from
    // it.
    std::vector<unsigned char> copy(data, data + size);
    CMemFile file(copy.empty() ? nullptr : copy.data(), static_cast<unsigned>(copy.size()), 0);
    try {
        CktZipArchive archive(CktZipArchive::DefaultBufferSize);
        archive.Load(&file);
        const CktZipArchive::CktZipFileMap& files = archive.GetFileMap();
        unsigned char chunk[0x4000];
        // GetNextValue moves the position on, so the loop header has no step.
        for (POSITION position = files.GetStartPosition(); position != nullptr;) {
            CktZipFile* entry = files.GetNextValue(position);
            while (entry->Read(chunk, sizeof chunk) != 0) {
            }
            entry->Close();
        }
        return true;
    } catch (const CktZipException&) {
    } catch (CException* exception) {
        exception->Delete();
    }
    return false;
}

#ifdef TL_FUZZER
TL_FUZZ_ENTRY_POINT(TlFuzz::LoadZipArchive)
#endif
