// "LineStyle": the dash style and width of a relationship or boundary line. Only the element for
// now: its values come with the formatting model.
#pragma once

#include "CktDataModelValueProperty.h"

class CktLineStyleProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktLineStyleProperty, CktDataModelValueProperty)
public:
    CktLineStyleProperty();
    ~CktLineStyleProperty() override;
};
