// The comments option of the document.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

// The attribute class is only named here; its definition comes in through the .cpp.
class CktXmlBooleanAttribute;

class CktCommentsOptionsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktCommentsOptionsProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktCommentsOptionsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCommentsOptionsProperty();
    ~CktCommentsOptionsProperty() override;

    bool IsEmittingChangeRollbackDeltas() override;
    // Answers true, whereas the review options, which hold a field of the same name, answer false.
    bool IsModifyingDocument() override;

    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_trackChanges;

protected:
    // Runs after reading and supplies true as the default of m_trackChanges.
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
};
