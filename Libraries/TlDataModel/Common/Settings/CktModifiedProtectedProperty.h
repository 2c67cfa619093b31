// The modify-protection password of a document. "Password" holds a salted hash of the
// password, never the password itself; a value from an older file that is no hash is compared
// as a whole.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

class CktXmlStringAttribute;

class CktModifiedProtectedProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktModifiedProtectedProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktModifiedProtectedProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktModifiedProtectedProperty();
    ~CktModifiedProtectedProperty() override;

    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;

    // Stores the hash of the text; an empty text removes the protection and stores empty.
    void SetPassword(const CString& text);
    // Whether the typed text is the password. An empty text, or an unprotected document, never
    // matches.
    bool IsPasswordMatching(const CString& text) const;
    // A password is set.
    bool IsProtected() const;

    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_password;
};
