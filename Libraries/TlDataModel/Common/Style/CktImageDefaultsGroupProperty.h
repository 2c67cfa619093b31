// "ImageDefaultsGroup": the defaults of images. Mandatory, and holds nothing.
#pragma once

#include "CktDefaultsGroupProperty.h"

class CktImageDefaultsGroupProperty : public CktDefaultsGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktImageDefaultsGroupProperty, CktDefaultsGroupProperty)
    DECLARE_XML_ELEMENT_NAME(CktImageDefaultsGroupProperty)
public:
    CktImageDefaultsGroupProperty();
    ~CktImageDefaultsGroupProperty() override;
};
