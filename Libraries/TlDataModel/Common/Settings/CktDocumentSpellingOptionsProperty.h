// The spelling option of the document.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

class CktXmlBooleanAttribute;

class CktDocumentSpellingOptionsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktDocumentSpellingOptionsProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktDocumentSpellingOptionsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktDocumentSpellingOptionsProperty();
    ~CktDocumentSpellingOptionsProperty() override;

    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;

    // Change it through this wrapper's value calls; only the read default is stored past the
    // change handling.
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_autoSpellingEnabled;

protected:
    // A reading hook for the XML reader, protected because other callers have no reason to run it.
    // An override must still call the base class.
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
};
