// "CustomBusinessDataImage": the picture of a topic's custom business data.
#pragma once

#include "CktImageDataProperty.h"

class CktCustomBusinessDataImageProperty : public CktImageDataProperty {
    DECLARE_XML_COMPLEX_CLASS(CktCustomBusinessDataImageProperty, CktImageDataProperty)
public:
    CktCustomBusinessDataImageProperty();
    ~CktCustomBusinessDataImageProperty() override;
};
