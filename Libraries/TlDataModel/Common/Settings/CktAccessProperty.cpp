#include "CktAccessProperty.h"

#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktAccessProperty, ThoughtLoomApplicationNamespaceUri, AccessTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktAccessProperty, ThoughtLoomApplicationNamespaceUri, AccessElementName)

const CktXmlName& CktAccessProperty::UserIdAttributeXmlName()
{
    static const CktXmlName name{CString(ThoughtLoomApplicationNamespaceUri), CString(UserIdAttributeName)};
    return name;
}

BEGIN_XML_DIRECT_NODES(CktAccessProperty)
    XML_DIRECT_NODE_NAMED(m_userId, UserIdAttributeXmlName())
    XML_DIRECT_NODE(m_hasAccess, ThoughtLoomApplicationNamespaceUri, HasAccessAttributeName)
END_XML_DIRECT_NODES()

CktAccessProperty::CktAccessProperty()
{
    SetAlwaysSerializable(false);
}

CktAccessProperty::~CktAccessProperty() = default;

bool CktAccessProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

bool CktAccessProperty::IsModifyingDocument()
{
    return false;
}

bool CktAccessProperty::IsCoreAttributeName(const CktXmlName& name)
{
    return name == UserIdAttributeXmlName() || CktDataModelValueProperty::IsCoreAttributeName(name);
}

bool CktAccessProperty::IsMatching()
{
    return true;
}

bool CktAccessProperty::Match(CktDataModelProperty* candidate)
{
    return candidate != nullptr && candidate->IsKindOf(&classCktAccessProperty) &&
           static_cast<CktAccessProperty*>(candidate)->GetUserId() == GetUserId();
}

void CktAccessProperty::AfterMatchCreated(CktDataModelProperty* model)
{
    m_userId.SetValue(static_cast<CktAccessProperty*>(model)->GetUserId());
}

void CktAccessProperty::SetFrom(CktDataModelValueProperty* other)
{
    m_userId.SetValue(static_cast<CktAccessProperty*>(other)->GetUserId());
    CktDataModelValueProperty::SetFrom(other);
}

void CktAccessProperty::Empty()
{
    m_hasAccess.SetNull();
}

void CktAccessProperty::OnBeforeDelete()
{
    CktDataModelValueProperty::OnBeforeDelete();
    m_arrayIndex = 0;
}
