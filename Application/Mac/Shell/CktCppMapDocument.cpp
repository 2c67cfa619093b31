#include "CktCppMapDocument.h"

#include "CktApplication.h"
#include "CktCommand.h"
#include "CktDocument.h"
#include "CktDocumentImpl.h"
#include "CktGraphicsImage.h"
#include "CktStoreDocumentCommand.h"
#include "OktMapDocument.h"

CktCppMapDocument::CktCppMapDocument(OktMapDocument* document)
    : m_owner(document), m_document(std::make_unique<CktDocument>(this, false))
{
    // Pictures shown in the window decode there in the background, small ones too.
    if (CktDocumentImpl* impl = m_document->GetImpl())
        impl->GetImageDecodeBudget()->SetDecodeWhenDrawn(true);
}

CktCppMapDocument::~CktCppMapDocument()
{
    if (CktApplication* application = CktApplication::Instance()) {
        application->ClearActiveDocument(m_document.get());
        application->OnDocumentClosed(m_document.get());
    }
    m_document.reset();
}

void CktCppMapDocument::SetModified(bool modified)
{
    m_owner->UpdateChangeCount(modified);
}

bool CktCppMapDocument::IsEdited()
{
    return m_owner->IsEdited();
}

CString CktCppMapDocument::GetDisplayName()
{
    m_displayName = CString(m_owner->GetDisplayName().c_str());
    return m_displayName;
}

CString CktCppMapDocument::GetFilePath()
{
    const std::string path = m_owner->GetFilePath();
    return path.empty() ? m_openedPath : CString(path.c_str());
}

void CktCppMapDocument::SetOpenedPath(const CString& path)
{
    m_openedPath = path;
}

CObject* CktCppMapDocument::CreateImageObject(const unsigned char* bytes, uint32_t length)
{
    // Charged to the document's budget.
    CktDocumentImpl* impl = m_document != nullptr ? m_document->GetImpl() : nullptr;
    return CktGraphicsImage::CreateFromBytes(bytes, length, impl != nullptr ? impl->GetImageDecodeBudget() : nullptr);
}

bool CktCppMapDocument::Store(const CString& path, bool flag, bool quiet, bool storePath)
{
    CktStoreDocumentCommand command(m_document.get(), path, flag, !quiet, storePath);
    CktCommand::ProcessInDocument(&command);
    return command.GetResult();
}
