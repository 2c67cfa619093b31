// Shared pieces of the file-format tests:
// - one XML domain whose base schema set is built from the bundled schemas by the data
//   model's context builder (the one the application makes), started once;
// - a host whose four schema switches the test sets;
// - what the document storage does to save and open archive and plain documents, following
//   the archive layout step by step (the storage itself belongs to the application);
// - a fixture with a host and a context of that domain per test.
#pragma once

#include "CString.h"
#include "CktDataModelLibUtilities.h"
#include "CktDefaultDataModelHost.h"
#include "CktXmlByteArray.h"
#include "CktXmlName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class CFile;
class CMemFile;
class CktCustomProperty;
class CktDataModelBinaryDataProperty;
class CktXmlContext;
class CktXmlDomain;
class CktXmlElement;
class CktZipArchive;

namespace TlDataModelTest {

// The outside vocabulary of the fixture "Documents/TestPicture.xsd": "Picture" is binary data.
extern const char16_t PictureNamespaceUri[];
// The outside vocabulary of "Documents/TestLabel.xsd", which no context holds beforehand.
extern const char16_t LabelNamespaceUri[];

CktXmlName PictureName(const char16_t* local);
// The domain of the file-format tests; its base schema set holds the four native schemas.
CktXmlDomain* FileFormatDomain();
// Every pool of the process purged and the domain's garbage freed.
void FreeFileFormatNodeMemory();
// The fixture's full path.
std::string FixturePath(const char* relative);
// Adds a fixture schema to the context's schema set as a foreign schema.
void AddFixtureSchema(CktXmlContext* context, const char16_t* namespaceUri, const char* relative);

// A host with switches.
class CktFileFormatHost : public CktDefaultDataModelHost {
public:
    CktFileFormatHost() = default;
    void SetSchemaSwitches(bool nativeWriting, bool foreignWriting, bool nativeReading, bool foreignReading)
    {
        m_nativeWriting = nativeWriting;
        m_foreignWriting = foreignWriting;
        m_nativeReading = nativeReading;
        m_foreignReading = foreignReading;
    }
    bool IsNativeSchemasWritingEnabled() override { return m_nativeWriting; }
    bool IsForeignSchemasWritingEnabled() override { return m_foreignWriting; }
    bool IsNativeSchemasReadingEnabled() override { return m_nativeReading; }
    bool IsForeignSchemasReadingEnabled() override { return m_foreignReading; }

private:
    bool m_nativeWriting = true;
    bool m_foreignWriting = true;
    bool m_nativeReading = true;
    bool m_foreignReading = true;
};

// The document storage's part of the archive layout.
class CktTestDocumentStorage {
public:
    static constexpr const char* NoPassword = nullptr;

    // Saves the root as an archive: the inner document entry, the folder "bin/", the schemas
    // of the context through the enumerator, then the XML (the binary-data properties add
    // their parts meanwhile). With a password the inner document and the parts are encrypted.
    static void SaveArchive(CktXmlElement* root, CktDataModelHost* host, CktXmlContext* context, CFile* file,
                            const char* password = NoPassword, uint16_t zipFlags = 0);
    // Opens an archive of the given type: finds the inner document entry, builds the
    // document's context with the builder for the host and the archive, and reads the XML.
    // The new context is the caller's. A part that could not be read fails the open with a
    // CktXmlException, as a damaged document does; so does an encrypted part whose key is not
    // the inner document's.
    static CktXmlElement* OpenArchive(CFile* file, CktDataModelHost* host, EktDocumentType type, const char* password,
                                      CktXmlContext*& context);
    // The inner document entry's name that opening finds, with the suffix it carries.
    static CString FindInnerDocumentName(const CktZipArchive& archive, EktDocumentType type, bool& encrypted,
                                         bool& zipEncrypted);

    // A plain XML document, without archive and crypto object.
    static void SaveRaw(CktXmlElement* root, CFile* file);
    static CktXmlElement* OpenRaw(CFile* file, CktDataModelHost* host, CktXmlContext*& context);

    // One entry of an archive, as read back.
    struct Entry {
        CString name;
        CString comment;
        uint16_t internalAttributes = 0;
        uint32_t externalAttributes = 0;
        uint16_t flags = 0;
        std::vector<unsigned char> bytes;
    };
    // Every entry of a saved archive, sorted by name.
    static std::vector<Entry> ReadEntries(CMemFile& file);
    // A new archive of the entries (folders are the names that end in "/").
    static void WriteEntries(const std::vector<Entry>& entries, CMemFile& file);
    // The entries of a saved archive, each as "<name>|<comment>", sorted by name.
    static std::vector<std::string> ListEntries(CMemFile& file);
    // The bytes of a new archive of the entries.
    static std::vector<unsigned char> ArchiveBytes(const std::vector<Entry>& entries);
    // Sets the uncompressed size and CRC in both headers of the entry of that name, as a
    // hand-made archive may declare them; answers how many headers were changed.
    static int DeclareEntry(std::vector<unsigned char>& archive, const std::string& name, uint32_t size, uint32_t crc);
};

// The bytes 0, step, 2 step ... (modulo 256), count of them.
void FillTestBytes(CktXmlByteArray& bytes, unsigned count, unsigned char step);
bool HoldsTestBytes(const CktXmlByteArray& bytes, unsigned count, unsigned char step);
// The root's custom property of the outside vocabulary, made when missing.
CktCustomProperty* PictureCustomProperty(CktXmlElement* root);
// A "Picture" of the outside vocabulary holding such bytes, in the root's custom property of
// that vocabulary (made when missing).
CktDataModelBinaryDataProperty* AddPicture(CktXmlElement* root, unsigned count, unsigned char step);
// The XML of an element as text (Base64 in place of parts).
std::string XmlText(CktXmlElement* root);
// Whether xmllint, given only the archive's document and its "xsd/" entries, accepts the
// document; report receives what it said.
bool ValidatesWithItsOwnSchemas(CMemFile& archive, std::string& report);
std::string Utf8Of(const CString& text);

// The fixture: a host with all schema switches on and its context in the file-format domain.
class FileFormatTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Roots (and other contexts) are released at the end of the test.
    CktXmlElement* Track(CktXmlElement* root);
    CktXmlContext* TrackContext(CktXmlContext* context);
    // A new context of the domain for a document without archive, with the host.
    CktXmlContext* MakeContext(CktDataModelHost* host);
    // Another host, kept until the end of the test (after the documents it hosts).
    CktFileFormatHost* MakeHost();

    CktFileFormatHost* m_pHost = nullptr;
    CktXmlContext* m_pContext = nullptr;

private:
    std::set<CktXmlElement*> m_roots;
    std::vector<CktXmlContext*> m_contexts;
    std::vector<CktFileFormatHost*> m_hosts;
};

}  // namespace TlDataModelTest
