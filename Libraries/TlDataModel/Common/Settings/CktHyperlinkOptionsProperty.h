// The hyperlink options of the document: its base address, and whether a hyperlink made from
// pasted data is absolute.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

class CktXmlAnyUriAttribute;
class CktXmlBooleanAttribute;

class CktHyperlinkOptionsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktHyperlinkOptionsProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktHyperlinkOptionsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktHyperlinkOptionsProperty();
    ~CktHyperlinkOptionsProperty() override;

    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;

    CktDataModelDirectValueSimple<CString, CktXmlAnyUriAttribute> m_baseUrl;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_defaultToAbsolute;

protected:
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
};
