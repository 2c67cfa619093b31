/*
 * Implements a list entry that is identified by its user id and carries one flag owned by the
 * subclass. The flag is reached through m_pFlag, so the base can test and clear it without knowing
 * its name.
 */
#include "CktUserEntryProperty.h"

#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktUserEntryProperty, ThoughtLoomApplicationNamespaceUri, UserEntryTypeName)

const CktXmlName& CktUserEntryProperty::UserIdAttributeXmlName()
{
    static const CktXmlName name{CString(ThoughtLoomApplicationNamespaceUri), CString(UserIdAttributeName)};
    return name;
}

BEGIN_XML_DIRECT_NODES(CktUserEntryProperty)
    XML_DIRECT_NODE_NAMED(m_userId, UserIdAttributeXmlName())
END_XML_DIRECT_NODES()

CktUserEntryProperty::CktUserEntryProperty()
{
    SetAlwaysSerializable(false);
}

CktUserEntryProperty::~CktUserEntryProperty() = default;

bool CktUserEntryProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

bool CktUserEntryProperty::IsModifyingDocument()
{
    return false;
}

// Counting the id as a core attribute is what keeps it apart from the entry's values.
bool CktUserEntryProperty::IsCoreAttributeName(const CktXmlName& name)
{
    return name == UserIdAttributeXmlName() || CktDataModelValueProperty::IsCoreAttributeName(name);
}

bool CktUserEntryProperty::IsMatching()
{
    return true;
}

// The kind test comes before the cast and also keeps entries of different list classes apart, even
// for the same user. Absent ids compare as 0, so two entries without a user match.
bool CktUserEntryProperty::Match(CktDataModelProperty* candidate)
{
    return candidate != nullptr && candidate->IsKindOf(GetRuntimeClass()) &&
           static_cast<CktUserEntryProperty*>(candidate)->GetUserId() == GetUserId();
}

// Gives the newly created entry the key by which later matches find it.
void CktUserEntryProperty::AfterMatchCreated(CktDataModelProperty* model)
{
    m_userId.SetValue(static_cast<CktUserEntryProperty*>(model)->GetUserId());
}

void CktUserEntryProperty::SetFrom(CktDataModelValueProperty* other)
{
    // The id is copied here explicitly, apart from the values the base handles; an absent id
    // arrives as 0.
    m_userId.SetValue(static_cast<CktUserEntryProperty*>(other)->GetUserId());
    CktDataModelValueProperty::SetFrom(other);
}

// False too when the subclass has named no flag.
bool CktUserEntryProperty::IsFlagSet() const
{
    return m_pFlag != nullptr && !m_pFlag->IsNull() && m_pFlag->GetValue();
}

void CktUserEntryProperty::Empty()
{
    if (m_pFlag != nullptr)
        m_pFlag->SetNull();
}

void CktUserEntryProperty::OnBeforeDelete()
{
    CktDataModelValueProperty::OnBeforeDelete();
    m_arrayIndex = 0;
}
