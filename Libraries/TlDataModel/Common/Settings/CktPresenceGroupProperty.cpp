/*
 * Keeps the presences of a shared map as child elements and addresses them by index. Creating,
 * fetching and removing go to CktUserEntryList, while the count and the empty test ask the array
 * directly.
 */
#include "CktPresenceGroupProperty.h"

#include "CktPresenceProperty.h"
#include "CktUserEntryList.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktPresenceGroupProperty, ThoughtLoomApplicationNamespaceUri, PresenceGroupTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktPresenceGroupProperty, ThoughtLoomApplicationNamespaceUri, PresenceGroupElementName)

BEGIN_XML_DIRECT_NODES(CktPresenceGroupProperty)
    XML_DIRECT_NODE(m_presences, ThoughtLoomApplicationNamespaceUri, PresenceElementName)
END_XML_DIRECT_NODES()

CktPresenceGroupProperty::CktPresenceGroupProperty()
{
    // Turns off unconditional writing, so that the group can be left out of what is stored.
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
    return CktUserEntryList::CreateNew(this, m_presences);
}

CktPresenceProperty* CktPresenceGroupProperty::GetPresence(uint32_t index) const
{
    // The array holds only CktPresenceProperty elements, which is what makes this unchecked
    // downcast valid. A null result stays null through the cast.
    return static_cast<CktPresenceProperty*>(CktUserEntryList::Get(m_presences, index));
}

void CktPresenceGroupProperty::RemovePresence(uint32_t index)
{
    CktUserEntryList::Remove(m_presences, index);
}

void CktPresenceGroupProperty::RemoveEmptyPresences()
{
    CktUserEntryList::RemoveEmpty(m_presences);
}

void CktPresenceGroupProperty::RemoveAllPresences()
{
    CktUserEntryList::RemoveAll(m_presences);
}
