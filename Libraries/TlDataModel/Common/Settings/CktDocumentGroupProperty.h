// The document information and options of a document ("DocumentGroup"); its properties come with
// the settings model.
#pragma once

#include "CktDataModelGroupProperty.h"

class CktDocumentGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktDocumentGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_ELEMENT_NAME(CktDocumentGroupProperty)
public:
    CktDocumentGroupProperty();
    ~CktDocumentGroupProperty() override;
};
