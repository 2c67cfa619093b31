// A type of the parser's schema model as the registry sees it: its name and its chain of base
// types.
#pragma once

#include "CString.h"
#include "CktXmlNativeSchemaType.h"

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class XSTypeDefinition;
XERCES_CPP_NAMESPACE_END

class CktXercesNativeSchemaType : public CktXmlNativeSchemaType {
public:
    // The definition's name and namespace (both empty without a definition), taken when first
    // asked for; the definition is not owned.
    explicit CktXercesNativeSchemaType(xercesc::XSTypeDefinition* definition);
    CktXercesNativeSchemaType(const CString& localName, const CString& namespaceUri,
                              xercesc::XSTypeDefinition* definition);
    ~CktXercesNativeSchemaType() override;

    xercesc::XSTypeDefinition* GetNativeSchemaType() const { return m_pDefinition; }

    void getLocalName(CString& localName) const override;
    void getNamespaceUri(CString& namespaceUri) const override;
    // Every base type below the ur-type of the model (which is its own base type).
    unsigned countBaseTypes() const override;
    CktXmlNativeSchemaType* copyBaseTypeAtIndex(unsigned index) const override;

private:
    void TakeNames() const;

    mutable CString m_localName;
    mutable CString m_namespaceUri;
    mutable bool m_namesTaken;
    xercesc::XSTypeDefinition* m_pDefinition;
};
