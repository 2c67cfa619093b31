/*
 * Undo gives the storage the hash from before the change and redo the one from after it; both go
 * through Take, which does nothing when the document has no storage.
 */
#include "CktModifyPasswordCallback.h"

#include "CktDocument.h"
#include "CktDocumentStorage.h"

CktModifyPasswordCallback::CktModifyPasswordCallback(CktDocument* document, const CString& before, const CString& after)
    : m_pDocument(document), m_before(before), m_after(after)
{
}

CktModifyPasswordCallback::~CktModifyPasswordCallback() = default;

void CktModifyPasswordCallback::OnAfterUndo()
{
    Take(m_before);
}

void CktModifyPasswordCallback::OnAfterRedo()
{
    Take(m_after);
}

void CktModifyPasswordCallback::Take(const CString& hash) const
{
    if (CktDocumentStorage* storage = m_pDocument->GetStorage())
        storage->RestoreModifyPasswordHash(hash);
}
