// Whether second renditions of pictures and chart previews are stored for other platforms.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

// The full class is included by the .cpp; here it serves as a template argument.
class CktXmlBooleanAttribute;

class CktCrossPlatformOptionsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktCrossPlatformOptionsProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktCrossPlatformOptionsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCrossPlatformOptionsProperty();
    ~CktCrossPlatformOptionsProperty() override;

    // Neither answer depends on which of the two switches changed.
    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;

    // The constructor assigns no value; true comes in as the default in OnAfterRead.
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_saveAlternateImages;
    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_saveChartPreviewImages;

protected:
    // Fills in the defaults of both switches, then calls the base class.
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
};
