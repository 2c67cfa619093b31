// "ConnectionStyle": the arrow head of one relationship end. Only the element for now: its
// values and defaults come with the formatting model.
#pragma once

#include "CktDataModelValueProperty.h"

class CktConnectionStyleProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktConnectionStyleProperty, CktDataModelValueProperty)
public:
    CktConnectionStyleProperty();
    ~CktConnectionStyleProperty() override;
};
