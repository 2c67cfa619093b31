// The view group of a ink sketch: its view index and the application's cache object, nothing else.
#pragma once

#include "CktViewGroupProperty.h"

class CktInkSketchViewGroupProperty : public CktViewGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktInkSketchViewGroupProperty, CktViewGroupProperty)
    DECLARE_XML_ELEMENT_NAME(CktInkSketchViewGroupProperty)
public:
    CktInkSketchViewGroupProperty();
    ~CktInkSketchViewGroupProperty() override;
};
