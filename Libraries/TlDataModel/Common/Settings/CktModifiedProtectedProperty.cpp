/*
 * Stores the modify password as a hash and checks typed text against it. IsProtected decides first
 * whether there is anything to compare, and IsPasswordMatching builds on it.
 */
#include "CktModifiedProtectedProperty.h"

#include "CktPasswordHash.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktModifiedProtectedProperty, ThoughtLoomApplicationNamespaceUri, ModifiedProtectedTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktModifiedProtectedProperty, ThoughtLoomApplicationNamespaceUri, ModifiedProtectedElementName)

BEGIN_XML_DIRECT_NODES(CktModifiedProtectedProperty)
    XML_DIRECT_NODE(m_password, ThoughtLoomApplicationNamespaceUri, PasswordAttributeName)
END_XML_DIRECT_NODES()

CktModifiedProtectedProperty::CktModifiedProtectedProperty() = default;

CktModifiedProtectedProperty::~CktModifiedProtectedProperty() = default;

bool CktModifiedProtectedProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

bool CktModifiedProtectedProperty::IsModifyingDocument()
{
    return true;
}

void CktModifiedProtectedProperty::SetPassword(const CString& text)
{
    // An empty text is stored as empty and not hashed, since the hash of an empty text would make
    // IsProtected answer true.
    m_password.SetValue(text.IsEmpty() ? CString() : CktPasswordHash::Hash(text));
}

bool CktModifiedProtectedProperty::IsPasswordMatching(const CString& text) const
{
    if (text.IsEmpty() || !IsProtected())
        return false;
    const CString& stored = m_password.GetValue();
    // The hash is salted, so hashing the typed text again and comparing would fail; Verify needs
    // the stored value.
    if (CktPasswordHash::IsHash(stored))
        return CktPasswordHash::Verify(stored, text);
    return stored == text;
}

bool CktModifiedProtectedProperty::IsProtected() const
{
    // Null is tested before the value is read; both an absent and an empty password mean
    // unprotected.
    return !m_password.IsNull() && !m_password.GetValue().IsEmpty();
}
