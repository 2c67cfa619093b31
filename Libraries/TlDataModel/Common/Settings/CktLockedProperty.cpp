/*
 * Keeps the lock's user and flag in XML, where the user is treated as a core attribute and only
 * the flag as a value.
 */
#include "CktLockedProperty.h"

#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktLockedProperty, ThoughtLoomApplicationNamespaceUri, LockedTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktLockedProperty, ThoughtLoomApplicationNamespaceUri, LockedElementName)

const CktXmlName& CktLockedProperty::UserIdAttributeXmlName()
{
    // Built on the first call and then shared, so it does not depend on the initialization order
    // of other static objects.
    static const CktXmlName name{CString(ThoughtLoomApplicationNamespaceUri), CString(UserIdAttributeName)};
    return name;
}

// The user is registered under the same name object that IsCoreAttributeName compares with, so the
// two cannot disagree.
BEGIN_XML_DIRECT_NODES(CktLockedProperty)
    XML_DIRECT_NODE_NAMED(m_userId, UserIdAttributeXmlName())
    XML_DIRECT_NODE(m_isLocked, ThoughtLoomApplicationNamespaceUri, IsLockedAttributeName)
END_XML_DIRECT_NODES()

CktLockedProperty::CktLockedProperty()
{
    SetAlwaysSerializable(false);
}

CktLockedProperty::~CktLockedProperty() = default;

bool CktLockedProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

bool CktLockedProperty::IsModifyingDocument()
{
    return false;
}

bool CktLockedProperty::IsCoreAttributeName(const CktXmlName& name)
{
    return name == UserIdAttributeXmlName() || CktDataModelValueProperty::IsCoreAttributeName(name);
}

void CktLockedProperty::SetFrom(CktDataModelValueProperty* other)
{
    // The cast is unchecked: the caller must pass a non-null CktLockedProperty.
    auto* lock = static_cast<CktLockedProperty*>(other);
    // The Before and After calls bracket both assignments, and must stay paired.
    BeforeValuePropertyModified();
    // GetUserId turns an absent user into 0, so the copy then holds an explicit 0.
    m_userId.SetValue(lock->GetUserId());
    m_isLocked.SetValue(lock->m_isLocked.GetValue());
    AfterValuePropertyModified();
}

void CktLockedProperty::Empty()
{
    m_isLocked.SetNull();
}
