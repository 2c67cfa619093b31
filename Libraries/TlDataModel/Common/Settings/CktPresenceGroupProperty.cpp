#include "CktPresenceGroupProperty.h"

#include "CktPresenceProperty.h"
#include "CktMapModelContext.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktPresenceGroupProperty, ThoughtLoomApplicationNamespaceUri, PresenceGroupTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktPresenceGroupProperty, ThoughtLoomApplicationNamespaceUri, PresenceGroupElementName)

BEGIN_XML_DIRECT_NODES(CktPresenceGroupProperty)
    XML_DIRECT_NODE(m_presences, ThoughtLoomApplicationNamespaceUri, PresenceElementName)
END_XML_DIRECT_NODES()

CktPresenceGroupProperty::CktPresenceGroupProperty()
{
    SetAlwaysSerializable(false);
}

CktPresenceGroupProperty::~CktPresenceGroupProperty() = default;

uint32_t CktPresenceGroupProperty::GetPresenceCount() const
{
    return m_presences.GetCount();
}

bool CktPresenceGroupProperty::IsPresenceGroupEmpty() const
{
    return m_presences.GetCount() == 0;
}

CktPresenceProperty* CktPresenceGroupProperty::CreateNewPresence()
{
    CktPresenceProperty* entry = CktPresenceProperty::New(CktMapModelNewNodeContext(GetHost(), GetContext()));
    m_presences.SetTypedElementAt(m_presences.GetCount(), entry);
    return entry;
}

CktPresenceProperty* CktPresenceGroupProperty::GetPresence(uint32_t index) const
{
    return index < m_presences.GetCount() ? m_presences.GetTypedElementAt(index) : nullptr;
}

void CktPresenceGroupProperty::RemovePresence(uint32_t index)
{
    CktPresenceProperty* entry = GetPresence(index);
    if (entry == nullptr)
        return;
    entry->Empty();
    m_presences.RemoveAt(index);
    entry->Delete();
}

void CktPresenceGroupProperty::RemoveEmptyPresences()
{
    for (uint32_t index = m_presences.GetCount(); index-- > 0;) {
        CktPresenceProperty* entry = m_presences.GetTypedElementAt(index);
        if (entry != nullptr && !entry->m_isPresent.GetValue())
            RemovePresence(index);
    }
}

void CktPresenceGroupProperty::RemoveAllPresences()
{
    for (uint32_t index = 0; index < m_presences.GetCount(); ++index) {
        if (CktPresenceProperty* entry = m_presences.GetTypedElementAt(index))
            entry->Delete();
    }
    m_presences.RemoveAll();
}
