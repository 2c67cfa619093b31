/*
 * Receives the schemas of an XML context one at a time and stores each permitted one as a file
 * entry in a zip archive. Start comes first and makes the folder entry. NextSchema then sorts each
 * schema by namespace URI into native or foreign, asks the host whether that kind is wanted, and
 * lets AddSchema copy the bytes. End has nothing to finish, because each entry is closed as soon
 * as it is written.
 */
#include "CktDataModelContextSchemaEnumerator.h"

#include "CString.h"
#include "CktDataModelHost.h"
#include "CktXmlMemoryFile.h"
#include "CktZipArchive.h"
#include "CktZipFile.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_RUNTIME_CLASS(CktDataModelContextSchemaEnumerator, CObject)

const char16_t CktDataModelContextSchemaEnumerator::ForeignSchemaFileNameFormat[] = u"xsd/Foreign%d.xsd";

CktDataModelContextSchemaEnumerator::CktDataModelContextSchemaEnumerator(CktDataModelHost* host, CktZipArchive* archive,
                                                                         uint16_t zipFlags)
    : m_pHost(host), m_pArchive(archive), m_zipFlags(zipFlags)
{
}

CktDataModelContextSchemaEnumerator::~CktDataModelContextSchemaEnumerator() = default;

void CktDataModelContextSchemaEnumerator::Start()
{
    CktZipFile* folder = m_pArchive->AddFolder(CString(ThoughtLoomXsdFileName), CString(), 0, 0);
    folder->Close();
}

void CktDataModelContextSchemaEnumerator::NextSchema(const CString& namespaceUri, const CktXmlSchema*, CktXmlMemoryFile* file)
{
    if (file == nullptr)
        return;
    // The native namespaces in their fixed order, compared exactly.
    static const char16_t* const nativeUris[] = {ThoughtLoomCoreNamespaceUri, ThoughtLoomDeltaNamespaceUri,
                                                 ThoughtLoomPrimitiveNamespaceUri, ThoughtLoomApplicationNamespaceUri};
    // Parallel to nativeUris: the name at index i belongs to the URI at index i, so both lists
    // must change together.
    static const char16_t* const nativeFileNames[] = {ThoughtLoomCoreFileName, ThoughtLoomDeltaFileName,
                                                      ThoughtLoomPrimitiveFileName, ThoughtLoomApplicationFileName};
    for (size_t i = 0; i < sizeof(nativeUris) / sizeof(nativeUris[0]); ++i) {
        if (namespaceUri == nativeUris[i]) {
            if (m_pHost != nullptr && m_pHost->IsNativeSchemasWritingEnabled())
                AddSchema(CString(nativeFileNames[i]), namespaceUri, file);
            // Returns even when the host declines native schemas, so that one is never stored as a
            // foreign schema instead.
            return;
        }
    }
    // The name is issued only once the host has agreed, so a skipped schema uses up no number.
    if (m_pHost != nullptr && m_pHost->IsForeignSchemasWritingEnabled())
        AddSchema(IssueNextForeignSchemaFileName(), namespaceUri, file);
}

void CktDataModelContextSchemaEnumerator::End()
{
}

void CktDataModelContextSchemaEnumerator::AddSchema(const CString& name, const CString& comment, CktXmlMemoryFile* file)
{
    CktZipFile* entry = m_pArchive->AddFile(name, comment, 1, 0, 0, nullptr);
    const uint64_t length = file->GetLength();
    // GetBufferPtr hands out bytes from the current position onwards, so without the rewind a file
    // just written would yield none.
    file->SeekToBegin();
    void* start = nullptr;
    void* end = nullptr;
    const unsigned count = file->GetBufferPtr(CMemFile::bufferRead, static_cast<unsigned>(length), &start, &end);
    if (count != 0)
        entry->Write(start, count);
    entry->Close();
}

CString CktDataModelContextSchemaEnumerator::IssueNextForeignSchemaFileName()
{
    CString name;
    name.Format(CString(ForeignSchemaFileNameFormat), static_cast<int>(m_nextForeignNumber));
    ++m_nextForeignNumber;
    return name;
}
