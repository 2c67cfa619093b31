// The view group of a image: its view index and the application's cache object, nothing else.
#pragma once

#include "CktViewGroupProperty.h"

class CktImageViewGroupProperty : public CktViewGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktImageViewGroupProperty, CktViewGroupProperty)
    DECLARE_XML_ELEMENT_NAME(CktImageViewGroupProperty)
public:
    CktImageViewGroupProperty();
    ~CktImageViewGroupProperty() override;
};
