#include "CktAccessGroupProperty.h"

#include "CktAccessProperty.h"
#include "CktMapModelContext.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktAccessGroupProperty, ThoughtLoomApplicationNamespaceUri, AccessGroupTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktAccessGroupProperty, ThoughtLoomApplicationNamespaceUri, AccessGroupElementName)

BEGIN_XML_DIRECT_NODES(CktAccessGroupProperty)
    XML_DIRECT_NODE(m_accesses, ThoughtLoomApplicationNamespaceUri, AccessElementName)
END_XML_DIRECT_NODES()

CktAccessGroupProperty::CktAccessGroupProperty()
{
    SetAlwaysSerializable(false);
}

CktAccessGroupProperty::~CktAccessGroupProperty() = default;

uint32_t CktAccessGroupProperty::GetAccessCount() const
{
    return m_accesses.GetCount();
}

bool CktAccessGroupProperty::IsAccessGroupEmpty() const
{
    return m_accesses.GetCount() == 0;
}

CktAccessProperty* CktAccessGroupProperty::CreateNewAccess()
{
    CktAccessProperty* entry = CktAccessProperty::New(CktMapModelNewNodeContext(GetHost(), GetContext()));
    m_accesses.SetTypedElementAt(m_accesses.GetCount(), entry);
    return entry;
}

CktAccessProperty* CktAccessGroupProperty::GetAccess(uint32_t index) const
{
    return index < m_accesses.GetCount() ? m_accesses.GetTypedElementAt(index) : nullptr;
}

void CktAccessGroupProperty::RemoveAccess(uint32_t index)
{
    CktAccessProperty* entry = GetAccess(index);
    if (entry == nullptr)
        return;
    entry->Empty();
    m_accesses.RemoveAt(index);
    entry->Delete();
}

void CktAccessGroupProperty::RemoveEmptyAccesses()
{
    for (uint32_t index = m_accesses.GetCount(); index-- > 0;) {
        CktAccessProperty* entry = m_accesses.GetTypedElementAt(index);
        if (entry != nullptr && !entry->m_hasAccess.GetValue())
            RemoveAccess(index);
    }
}

void CktAccessGroupProperty::RemoveAllAccesses()
{
    for (uint32_t index = 0; index < m_accesses.GetCount(); ++index) {
        if (CktAccessProperty* entry = m_accesses.GetTypedElementAt(index))
            entry->Delete();
    }
    m_accesses.RemoveAll();
}
