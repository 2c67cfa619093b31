/*
 * Holds an XHTML fragment as raw bytes in a memory file that the property owns and creates on
 * demand. ReadXhtmlFromFile verifies content before taking it, whereas SetFrom copies straight
 * from another property; both end in ReadFragmentFromFile. A missing file and one of zero length
 * both count as empty.
 */
#include "CktDataModelXhtmlDataProperty.h"

#include "CktXmlMemoryFile.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlServiceFactory.h"
#include "CktXmlVerifier.h"
#include "TlDataModelVocabulary.h"
#include "TlXmlConstants.h"

#include <memory>

IMPLEMENT_XML_COMPLEX_CLASS(CktDataModelXhtmlDataProperty, ThoughtLoomCoreNamespaceUri,
                            XhtmlDataTypeName)

CktDataModelXhtmlDataProperty::CktDataModelXhtmlDataProperty() = default;

CktDataModelXhtmlDataProperty::~CktDataModelXhtmlDataProperty()
{
    DeleteFragmentMemoryFile();
}

CktXmlMemoryFile* CktDataModelXhtmlDataProperty::GetFragmentMemoryFile()
{
    if (m_pFragmentFile == nullptr)
        m_pFragmentFile = CreateFragmentMemoryFile();
    // The property keeps ownership, and Empty or OnBeforeDelete deletes the file, so a pointer
    // kept across either of them dangles.
    return m_pFragmentFile;
}

const char16_t* CktDataModelXhtmlDataProperty::GetFragmentEncoding()
{
    return XmlUtf8Encoding;
}

bool CktDataModelXhtmlDataProperty::HasFragment()
{
    return true;
}

bool CktDataModelXhtmlDataProperty::IsEmpty()
{
    // Tests the pointer itself, since GetFragmentMemoryFile would create a file just to find it
    // empty.
    return m_pFragmentFile == nullptr || m_pFragmentFile->GetLength() == 0;
}

void CktDataModelXhtmlDataProperty::DeleteFragmentMemoryFile()
{
    delete m_pFragmentFile;
    // Reset because this runs again in the destructor after OnBeforeDelete; deleting null then
    // does nothing.
    m_pFragmentFile = nullptr;
}

void CktDataModelXhtmlDataProperty::Empty()
{
    BeforeValuePropertyModified();
    DeleteFragmentMemoryFile();
    AfterValuePropertyModified();
}

void CktDataModelXhtmlDataProperty::ReadXhtmlFromFile(CFile* file)
{
    BeforeValuePropertyModified();
    try {
        // The check runs over the whole file before the fragment is touched.
        std::unique_ptr<CktXmlVerifier> verifier(CktXmlServiceFactory::Instance()->CreateVerifier(GetContext()));
        if (verifier != nullptr) {
            // Verification starts at the first byte, wherever the caller left the file position.
            file->SeekToBegin();
            verifier->VerifyFromFile(file, GetFragmentEncoding(), false);
        }
        ReadFragmentFromFile(file);
    } catch (...) {
        // The bracket is closed on failure as well, so each Before call keeps its matching After
        // call.
        AfterValuePropertyModified();
        throw;
    }
    AfterValuePropertyModified();
}

void CktDataModelXhtmlDataProperty::WriteXhtmlToFile(CFile* file)
{
    WriteFragmentToFile(file);
}

void CktDataModelXhtmlDataProperty::SetFrom(CktDataModelValueProperty* other)
{
    // A copy from itself is left out, as one memory file would be both source and destination.
    if (other != nullptr && other != this && other->IsKindOf(&classCktDataModelXhtmlDataProperty)) {
        auto* source = static_cast<CktDataModelXhtmlDataProperty*>(other);
        if (source->IsEmpty()) {
            if (!IsEmpty())
                Empty();
        } else {
            // Copied unchecked and without a change bracket of its own.
            ReadFragmentFromFile(source->GetFragmentMemoryFile());
        }
    }
    CktDataModelValueProperty::SetFrom(other);
}

void CktDataModelXhtmlDataProperty::OnBeforeDelete()
{
    CktDataModelValueProperty::OnBeforeDelete();
    DeleteFragmentMemoryFile();
}
