// The free subject and comment texts of the document.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

class CktXmlStringAttribute;

class CktDescriptionProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktDescriptionProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktDescriptionProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktDescriptionProperty();
    // Defined out of line, so a file that includes this header needs no more than the forward
    // declaration of the attribute class.
    ~CktDescriptionProperty() override;

    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;

    // The first template argument is the type callers see, the second the XML attribute class
    // behind it.
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_subject;
    CktDataModelDirectValueSimple<CString, CktXmlStringAttribute> m_comments;
};
