// Packs a folder of the tree into a setup archive of the bundle: every folder as a folder entry
// and every file, by its path below the folder, in name order. Names that start with "." stay
// out (they keep empty folders in the tree).
//   TlSetupArchiveWriter <archive.zip> <folder>
#include "CFile.h"
#include "CFileException.h"
#include "CString.h"
#include "CktZipArchive.h"
#include "CktZipException.h"
#include "CktZipFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace TlSetupArchiveWriter {

// Works depth first: a subfolder's entry is followed by its contents before the next name. prefix
// is empty or ends in "/", so c.txt inside a/b is stored as a/b/c.txt.
void AddFolder(CktZipArchive& archive, const std::filesystem::path& folder, const std::string& prefix)
{
    std::vector<std::filesystem::directory_entry> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // rfind with position 0 looks only at the start of the name. Leaving out a folder here
        // leaves out everything below it.
        if (entry.path().filename().string().rfind('.', 0) != 0)
            entries.push_back(entry);
    }
    // directory_iterator promises no order, so sorting is what makes the archive's order
    // repeatable.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.path() < b.path(); });
    for (const auto& entry : entries) {
        const std::string name = prefix + entry.path().filename().string();
        // Entries that are neither a folder nor a regular file are passed over.
        if (entry.is_directory()) {
            archive.AddFolder(CString((name + "/").c_str()), CString(), 0, 0)->Close();
            AddFolder(archive, entry.path(), name + "/");
        } else if (entry.is_regular_file()) {
            std::ifstream input(entry.path(), std::ios::binary);
            // The extra parentheses keep this from being parsed as a function declaration. The
            // whole file is held in memory.
            const std::vector<char> bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
            CktZipFile* file = archive.AddFile(CString(name.c_str()), CString(), 0, 0, 0, nullptr);
            if (!bytes.empty())
                file->Write(bytes.data(), static_cast<unsigned>(bytes.size()));
            file->Close();
        }
    }
}

}  // namespace TlSetupArchiveWriter

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: TlSetupArchiveWriter <archive.zip> <folder>\n");
        return 2;
    }
    try {
        CktZipArchive archive(CString(), 0, CktZipArchive::DefaultBufferSize, CktZipArchive::DefaultGrowSize);
        TlSetupArchiveWriter::AddFolder(archive, argv[2], std::string());
        // Comes after AddFolder, so a failure while reading the folder leaves an earlier archive
        // in place. A missing file is no error here.
        std::filesystem::remove(argv[1]);
        CFile file;
        if (!file.Open(CString(argv[1]).GetUTF16Ptr(), CFile::modeCreate | 1)) {
            std::fprintf(stderr, "TlSetupArchiveWriter: cannot write %s\n", argv[1]);
            return 1;
        }
        archive.Save(&file);
        file.Close();
    } catch (CktZipException& exception) {
        std::fprintf(stderr, "TlSetupArchiveWriter: zip error %d\n", exception.m_code);
        return 1;
    } catch (CFileException* exception) {
        // This exception is thrown as a pointer and must be released by its handler.
        exception->Delete();
        std::fprintf(stderr, "TlSetupArchiveWriter: file error\n");
        return 1;
    } catch (const std::exception& exception) {
        std::fprintf(stderr, "TlSetupArchiveWriter: %s\n", exception.what());
        return 1;
    }
    return 0;
}
