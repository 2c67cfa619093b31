// Writes the seeds of the fuzz targets, as the program writes documents, into the folder given
// (Tests/Fuzz/Inputs/Seeds): TlFuzzSeedWriter <folder>.
#include "CFile.h"
#include "CMemFile.h"
#include "CktCustomProperty.h"
#include "CktDataModelBinaryDataProperty.h"
#include "CktDataModelContextBuilder.h"
#include "CktMap.h"
#include "CktXmlContext.h"
#include "CktXmlDomain.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlServiceFactory.h"
#include "CktXmlSimpleAttributeMap.h"
#include "CktXmlSimpleWriter.h"
#include "FileFormatTestSupport.h"
#include "FuzzTargets.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace TlFuzz {
namespace {

void FuzzSeedSave(const std::string& folder, const char* target, const char* name, CFile& file)
{
    std::filesystem::create_directories(folder + "/" + target);
    std::vector<unsigned char> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<unsigned>(bytes.size()));
    std::ofstream(folder + "/" + target + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void FuzzSeedWriteDocuments(const std::string& folder)
{
    using namespace TlDataModelTest;
    FileFormatDomain();
    CktFileFormatHost host;
    CktDataModelContextBuilder builder(&host);
    CktXmlContext* context = FileFormatDomain()->CreateContext(&host, &builder);
    host.InitializeContext(context);
    CktMap* map = CktMap::New(context);
    AddPicture(map, 120, 7);
    AddPicture(map, 40, 3);

    // Without schemas, with them, and encrypted.
    const struct {
        const char* name;
        bool schemas;
        const char* password;
    } archives[] = {{"map.tlmap", false, nullptr}, {"map-schemas.tlmap", true, nullptr}, {"map-encrypted.tlmap", false, FuzzPassword}};
    for (const auto& archive : archives) {
        host.SetSchemaSwitches(archive.schemas, archive.schemas, true, true);
        CMemFile file;
        CktTestDocumentStorage::SaveArchive(map, &host, context, &file, archive.password);
        FuzzSeedSave(folder, "ArchiveOpen", archive.name, file);
        if (!archive.schemas)
            FuzzSeedSave(folder, "ZipArchive", archive.name, file);
    }
    CMemFile raw;
    CktTestDocumentStorage::SaveRaw(map, &raw);
    FuzzSeedSave(folder, "TypedReader", "map.xml", raw);
    map->Delete();
    FreeFileFormatNodeMemory();
    delete context;
}

void FuzzSeedWriteLockFile(const std::string& folder)
{
    const char16_t uri[] = u"http://schemas.thoughtloom.org/ThoughtLoom/Lock/2003";
    std::unique_ptr<CktXmlSimpleWriter> writer(CktXmlServiceFactory::Instance()->CreateSimpleWriter(uri));
    CktXmlMemoryFile file;
    writer->StartWriteToFile(&file, u"UTF-8", false);
    writer->StartDocument();
    writer->StartElement(CktXmlName(CString(uri), CString(u"Lock")), nullptr);
    CktXmlSimpleAttributeMap owner;
    owner.SetAt(CktXmlName(CString(uri), CString(u"UserName")), CString(u"Zoë"));
    owner.SetAt(CktXmlName(CString(uri), CString(u"UserEmail")), CString(u"zoe@example.org"));
    writer->StartElement(CktXmlName(CString(uri), CString(u"LockOwner")), &owner);
    writer->EndElement(CktXmlName(CString(uri), CString(u"LockOwner")));
    writer->EndElement(CktXmlName(CString(uri), CString(u"Lock")));
    writer->EndDocument();
    writer->EndWriteToFile();
    FuzzSeedSave(folder, "SimpleReader", "lock.xml", file);
}

}  // namespace
}  // namespace TlFuzz

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    TlFuzz::FuzzSeedWriteDocuments(argv[1]);
    TlFuzz::FuzzSeedWriteLockFile(argv[1]);
    return 0;
}
