// "InkGroup": the ink of a topic. Only the element for now.
#pragma once

#include "CktDataModelGroupProperty.h"

class CktInkGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktInkGroupProperty, CktDataModelGroupProperty)
public:
    CktInkGroupProperty();
    ~CktInkGroupProperty() override;
};
