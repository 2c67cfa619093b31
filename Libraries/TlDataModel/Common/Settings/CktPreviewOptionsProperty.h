// Whether a preview picture of the map is stored with the document.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

// Needed only as a template argument here; the source file includes the full class.
class CktXmlBooleanAttribute;

class CktPreviewOptionsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktPreviewOptionsProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktPreviewOptionsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktPreviewOptionsProperty();
    ~CktPreviewOptionsProperty() override;

    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;

    // After a read without the attribute this is true, so only an explicit false in the document
    // turns the preview off.
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_includeDocumentPreview;

protected:
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
};
