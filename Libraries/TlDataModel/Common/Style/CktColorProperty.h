// "Color": the fill and line colours of a topic, relationship or boundary. Only the element for
// now: its values come with the formatting model.
#pragma once

#include "CktDataModelValueProperty.h"

class CktColorProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktColorProperty, CktDataModelValueProperty)
public:
    CktColorProperty();
    ~CktColorProperty() override;
};
