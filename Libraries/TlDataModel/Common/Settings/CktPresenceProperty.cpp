#include "CktPresenceProperty.h"

#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktPresenceProperty, ThoughtLoomApplicationNamespaceUri, PresenceTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktPresenceProperty, ThoughtLoomApplicationNamespaceUri, PresenceElementName)

const CktXmlName& CktPresenceProperty::UserIdAttributeXmlName()
{
    static const CktXmlName name{CString(ThoughtLoomApplicationNamespaceUri), CString(UserIdAttributeName)};
    return name;
}

BEGIN_XML_DIRECT_NODES(CktPresenceProperty)
    XML_DIRECT_NODE_NAMED(m_userId, UserIdAttributeXmlName())
    XML_DIRECT_NODE(m_isPresent, ThoughtLoomApplicationNamespaceUri, IsPresentAttributeName)
END_XML_DIRECT_NODES()

CktPresenceProperty::CktPresenceProperty()
{
    SetAlwaysSerializable(false);
}

CktPresenceProperty::~CktPresenceProperty() = default;

bool CktPresenceProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

bool CktPresenceProperty::IsModifyingDocument()
{
    return false;
}

bool CktPresenceProperty::IsCoreAttributeName(const CktXmlName& name)
{
    return name == UserIdAttributeXmlName() || CktDataModelValueProperty::IsCoreAttributeName(name);
}

bool CktPresenceProperty::IsMatching()
{
    return true;
}

bool CktPresenceProperty::Match(CktDataModelProperty* candidate)
{
    return candidate != nullptr && candidate->IsKindOf(&classCktPresenceProperty) &&
           static_cast<CktPresenceProperty*>(candidate)->GetUserId() == GetUserId();
}

void CktPresenceProperty::AfterMatchCreated(CktDataModelProperty* model)
{
    m_userId.SetValue(static_cast<CktPresenceProperty*>(model)->GetUserId());
}

void CktPresenceProperty::SetFrom(CktDataModelValueProperty* other)
{
    m_userId.SetValue(static_cast<CktPresenceProperty*>(other)->GetUserId());
    CktDataModelValueProperty::SetFrom(other);
}

void CktPresenceProperty::Empty()
{
    m_isPresent.SetNull();
}

void CktPresenceProperty::OnBeforeDelete()
{
    CktDataModelValueProperty::OnBeforeDelete();
    m_arrayIndex = 0;
}
