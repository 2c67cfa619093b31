// Writes the inputs of the fuzz targets into the folder given (Tests/Fuzz/Inputs):
// TlFuzzSeedWriter <folder>. Seeds/ gets documents as the program writes them; Regressions/
// gets documents made from them by hand, each of which once found a fault.
#include "CFile.h"
#include "CMemFile.h"
#include "CktCrypto.h"
#include "CktCryptoFile.h"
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
#include "CktZipCrc.h"
#include "FileFormatTestSupport.h"
#include "FuzzTargets.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TlFuzz {
namespace {

using FuzzSeedBytes = std::vector<unsigned char>;
using FuzzSeedEntries = std::vector<TlDataModelTest::CktTestDocumentStorage::Entry>;

void FuzzSeedSave(const std::string& folder, const char* target, const char* name, const FuzzSeedBytes& bytes)
{
    std::filesystem::create_directories(folder + "/" + target);
    std::ofstream(folder + "/" + target + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

FuzzSeedBytes FuzzSeedContent(CFile& file)
{
    FuzzSeedBytes bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<unsigned>(bytes.size()));
    return bytes;
}

void FuzzSeedSave(const std::string& folder, const char* target, const char* name, CFile& file)
{
    FuzzSeedSave(folder, target, name, FuzzSeedContent(file));
}

// The entries, with the inner document's text changed.
FuzzSeedEntries FuzzSeedEditDocument(FuzzSeedEntries entries, const std::function<void(std::string&)>& edit)
{
    for (auto& entry : entries) {
        if (entry.name != CString(u"Document.xml"))
            continue;
        std::string text(entry.bytes.begin(), entry.bytes.end());
        edit(text);
        entry.bytes.assign(text.begin(), text.end());
    }
    return entries;
}

// The entries of the document archive saved now.
FuzzSeedEntries FuzzSeedArchive(CktXmlElement* root, CktDataModelHost* host, CktXmlContext* context,
                                const char* password)
{
    CMemFile file;
    TlDataModelTest::CktTestDocumentStorage::SaveArchive(root, host, context, &file, password);
    return TlDataModelTest::CktTestDocumentStorage::ReadEntries(file);
}

FuzzSeedBytes FuzzSeedReencrypt(const FuzzSeedBytes& sealed)
{
    CMemFile source;
    source.Write(sealed.data(), static_cast<unsigned>(sealed.size()));
    source.SeekToBegin();
    CktCrypto reading(CString(FuzzPassword), CktCrypto::MinOpsLimit, CktCrypto::MinMemLimit);
    CktCryptoFile decrypting(CktCryptoFile::decrypting, &reading, &source, true);
    FuzzSeedBytes plain(static_cast<size_t>(decrypting.GetLength()));
    decrypting.Read(plain.data(), static_cast<unsigned>(plain.size()));
    // Another object: another salt.
    CktCrypto writing(CString(FuzzPassword), CktCrypto::MinOpsLimit, CktCrypto::MinMemLimit);
    CMemFile target;
    CktCryptoFile encrypting(CktCryptoFile::encrypting, &writing, &target, true);
    encrypting.Write(plain.data(), static_cast<unsigned>(plain.size()));
    encrypting.Close();
    return FuzzSeedContent(target);
}

std::string FuzzSeedRepeat(const std::string& text, size_t count)
{
    std::string result;
    result.reserve(text.size() * count);
    for (size_t i = 0; i < count; ++i)
        result += text;
    return result;
}

// Inputs made by hand from the program's documents, one per fault.
void FuzzSeedWriteRegressions(const std::string& folder, CktXmlElement* map, CktDataModelHost* host,
                              CktXmlContext* context)
{
    using TlDataModelTest::CktTestDocumentStorage;
    const std::string regressions = folder + "/Regressions";
    const FuzzSeedEntries plain = FuzzSeedArchive(map, host, context, nullptr);
    const FuzzSeedEntries encrypted = FuzzSeedArchive(map, host, context, FuzzPassword);
    auto isPart = [](const CktTestDocumentStorage::Entry& entry) {
        return CktDataModelBinaryDataProperty::IsPartFileName(entry.name);
    };

    // A part whose stream runs 200 bytes past its declared size; size and CRC declare the rest.
    FuzzSeedEntries longer = plain;
    std::string partName;
    uint32_t declared = 0;
    uint32_t crc = 0;
    for (auto& entry : longer) {
        if (isPart(entry) && partName.empty()) {
            partName = entry.name.GetUTF8();
            declared = static_cast<uint32_t>(entry.bytes.size());
            crc = CktZipCrc::Update(0, entry.bytes.data(), entry.bytes.size());
            entry.bytes.insert(entry.bytes.end(), 200, 0x41);
        }
    }
    FuzzSeedBytes longerBytes = CktTestDocumentStorage::ArchiveBytes(longer);
    CktTestDocumentStorage::DeclareEntry(longerBytes, partName, declared, crc);
    FuzzSeedSave(regressions, "ArchiveOpen", "part-longer-than-declared.tlmap", longerBytes);
    FuzzSeedSave(regressions, "ZipArchive", "part-longer-than-declared.tlmap", longerBytes);

    // A part URI that is not a plain part name, and a part the archive lacks.
    FuzzSeedSave(regressions, "ArchiveOpen", "part-uri-outside-the-parts.tlmap",
                 CktTestDocumentStorage::ArchiveBytes(FuzzSeedEditDocument(plain, [](std::string& text) {
                     text.replace(text.find("tlarch://bin/"), 13, "tlarch://bin/../bin/");
                 })));
    FuzzSeedEntries missing;
    for (const auto& entry : plain) {
        if (entry.name.GetUTF8() != partName)
            missing.push_back(entry);
    }
    FuzzSeedSave(regressions, "ArchiveOpen", "part-missing.tlmap", CktTestDocumentStorage::ArchiveBytes(missing));

    // An encrypted part with a byte changed (it leaked a reading context), and one encrypted
    // under another salt (a key derivation of its own).
    FuzzSeedEntries tampered = encrypted;
    FuzzSeedEntries otherSalt = encrypted;
    for (auto& entry : tampered) {
        if (isPart(entry))
            entry.bytes[entry.bytes.size() / 2] ^= 0x20;
    }
    for (auto& entry : otherSalt) {
        if (isPart(entry)) {
            entry.bytes = FuzzSeedReencrypt(entry.bytes);
            break;
        }
    }
    FuzzSeedSave(regressions, "ArchiveOpen", "part-tampered-encrypted.tlmap", CktTestDocumentStorage::ArchiveBytes(tampered));
    FuzzSeedSave(regressions, "ArchiveOpen", "part-other-salt.tlmap", CktTestDocumentStorage::ArchiveBytes(otherSalt));

    // Nesting past the readers' cap, where the schema forbids it: refused before and after.
    CMemFile raw;
    CktTestDocumentStorage::SaveRaw(map, &raw);
    const FuzzSeedBytes rawBytes = FuzzSeedContent(raw);
    const std::string rawText(rawBytes.begin(), rawBytes.end());
    std::string deep = rawText;
    deep.replace(deep.find("<ap:OneTopic/>"), 14, FuzzSeedRepeat("<a>", 3000) + FuzzSeedRepeat("</a>", 3000));
    FuzzSeedSave(regressions, "TypedReader", "nesting-3000.xml", FuzzSeedBytes(deep.begin(), deep.end()));

    // Refused by the nesting cap: 100,000 nested elements the schema forbids (the partial
    // tree's deletion overflowed the stack), 100,000 nested foreign elements in a custom
    // property (the close did), and nesting past the simple reader's cap.
    FuzzSeedSave(regressions, "ArchiveOpen", "nesting-100000.tlmap",
                 CktTestDocumentStorage::ArchiveBytes(FuzzSeedEditDocument(plain, [](std::string& text) {
                     text.replace(text.find("<ap:OneTopic/>"), 14,
                                  FuzzSeedRepeat("<ap:OneTopic>", 100000) + FuzzSeedRepeat("</ap:OneTopic>", 100000));
                 })));
    FuzzSeedSave(regressions, "ArchiveOpen", "foreign-nesting-100000.tlmap",
                 CktTestDocumentStorage::ArchiveBytes(FuzzSeedEditDocument(plain, [](std::string& text) {
                     const size_t custom = text.find('>', text.find("<cor:Custom ")) + 1;
                     text.insert(custom, "<f:x xmlns:f=\"urn:foreign\">" + FuzzSeedRepeat("<f:x>", 99999) +
                                             FuzzSeedRepeat("</f:x>", 100000));
                 })));
    const std::string lockNesting = FuzzSeedRepeat("<a>", 3000) + FuzzSeedRepeat("</a>", 3000);
    FuzzSeedSave(regressions, "SimpleReader", "nesting-3000.xml", FuzzSeedBytes(lockNesting.begin(), lockNesting.end()));
    // Within the expansion limit: one entity of 6,000 characters (Base64 digits), referenced
    // 9,000 times in a picture's text, which the character buffer once copied quadratically; an
    // entity that long is refused now.
    std::string entity = "<?xml version=\"1.0\"?>\n<!DOCTYPE ap:Map [\n<!ENTITY t \"" + FuzzSeedRepeat("x", 6000) + "\">\n]>\n";
    entity += rawText.substr(rawText.find("<ap:Map"));
    const size_t text = entity.find("<cor:Base64>") + 12;
    entity.replace(text, entity.find("</cor:Base64>") - text, FuzzSeedRepeat("&t;", 9000));
    FuzzSeedSave(regressions, "TypedReader", "entity-text-54m.xml", FuzzSeedBytes(entity.begin(), entity.end()));
}

void FuzzSeedWriteDocuments(const std::string& folder)
{
    using namespace TlDataModelTest;
    const std::string seeds = folder + "/Seeds";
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
        FuzzSeedSave(seeds, "ArchiveOpen", archive.name, file);
        if (!archive.schemas)
            FuzzSeedSave(seeds, "ZipArchive", archive.name, file);
    }
    CMemFile raw;
    CktTestDocumentStorage::SaveRaw(map, &raw);
    FuzzSeedSave(seeds, "TypedReader", "map.xml", raw);
    host.SetSchemaSwitches(false, false, true, true);
    FuzzSeedWriteRegressions(folder, map, &host, context);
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
    FuzzSeedSave(folder + "/Seeds", "SimpleReader", "lock.xml", file);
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
