/*
 * Maps part names to borrowed property pointers, and remembers the name of the first part whose
 * reading failed.
 */
#include "CktDataModelReadingWritingContext.h"

IMPLEMENT_RUNTIME_CLASS(CktDataModelReadingWritingContext, CObject)

CktDataModelReadingWritingContext::CktDataModelReadingWritingContext(CktZipArchive* archive, CktCrypto* crypto)
    : m_pArchive(archive), m_pCrypto(crypto)
{
}

CktDataModelReadingWritingContext::~CktDataModelReadingWritingContext()
{
    m_partsRead.RemoveAll();
}

CktDataModelBinaryDataProperty* CktDataModelReadingWritingContext::FindDataModelBinaryDataPropertyRead(const CString& name) const
{
    const CktPartsRead::CPair* pair = m_partsRead.Lookup(name);
    return pair != nullptr ? pair->m_value : nullptr;
}

void CktDataModelReadingWritingContext::SetDataModelBinaryDataPropertyRead(const CString& name,
                                                                           CktDataModelBinaryDataProperty* property)
{
    m_partsRead.SetAt(name, property);
}

void CktDataModelReadingWritingContext::SetPartReadFailure(const CString& name)
{
    // Later failures do not replace the first. An empty name is stored as "?", because
    // HasPartReadFailure tests for a non-empty string and would otherwise report no failure.
    if (m_failedPartName.IsEmpty())
        m_failedPartName = name.IsEmpty() ? CString(u"?") : name;
}
