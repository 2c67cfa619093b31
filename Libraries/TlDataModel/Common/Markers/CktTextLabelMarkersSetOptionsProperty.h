// "TextLabelMarkersSetOptions": whether the labels of a text-label set exclude each other. A
// new element carries no attribute; one read from a document always ends up with it
// (exclusive when absent).
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

class CktXmlBooleanAttribute;

class CktTextLabelMarkersSetOptionsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTextLabelMarkersSetOptionsProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTextLabelMarkersSetOptionsProperty();
    ~CktTextLabelMarkersSetOptionsProperty() override;

    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_mutuallyExclusive;

protected:
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
};
