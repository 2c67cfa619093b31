// The keywords of the document, as one free text.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

class CktXmlStringAttribute;

class CktKeywordsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktKeywordsProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktKeywordsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktKeywordsProperty();
    ~CktKeywordsProperty() override;

    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;

    // No splitting into single keywords happens in this class; a caller that needs a list must
    // agree on the separator with whoever writes the text.
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_keywords;
};
