/*
 * Keeps the list of access entries of a shared map and binds it to repeated child elements.
 * Counting is done on the array itself, while making, fetching and removing entries is passed on
 * to CktUserEntryList.
 */
#include "CktAccessGroupProperty.h"

#include "CktAccessProperty.h"
#include "CktUserEntryList.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktAccessGroupProperty, ThoughtLoomApplicationNamespaceUri, AccessGroupTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktAccessGroupProperty, ThoughtLoomApplicationNamespaceUri, AccessGroupElementName)

BEGIN_XML_DIRECT_NODES(CktAccessGroupProperty)
    XML_DIRECT_NODE(m_accesses, ThoughtLoomApplicationNamespaceUri, AccessElementName)
END_XML_DIRECT_NODES()

CktAccessGroupProperty::CktAccessGroupProperty()
{
    // Turns off unconditional writing, so that the list reaches a file only when the storage wants
    // it.
    SetAlwaysSerializable(false);
}

CktAccessGroupProperty::~CktAccessGroupProperty() = default;

uint32_t CktAccessGroupProperty::GetAccessCount() const
{
    return m_accesses.GetCount();
}

// Goes by the number of entries alone: one access with nothing filled in still makes the group
// non-empty.
bool CktAccessGroupProperty::IsAccessGroupEmpty() const
{
    return m_accesses.GetCount() == 0;
}

CktAccessProperty* CktAccessGroupProperty::CreateNewAccess()
{
    return CktUserEntryList::CreateNew(this, m_accesses);
}

CktAccessProperty* CktAccessGroupProperty::GetAccess(uint32_t index) const
{
    // The helper returns a more general type; the cast fits because m_accesses holds only
    // CktAccessProperty elements.
    return static_cast<CktAccessProperty*>(CktUserEntryList::Get(m_accesses, index));
}

void CktAccessGroupProperty::RemoveAccess(uint32_t index)
{
    CktUserEntryList::Remove(m_accesses, index);
}

void CktAccessGroupProperty::RemoveEmptyAccesses()
{
    CktUserEntryList::RemoveEmpty(m_accesses);
}

void CktAccessGroupProperty::RemoveAllAccesses()
{
    CktUserEntryList::RemoveAll(m_accesses);
}
