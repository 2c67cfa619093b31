// "Icons": the ordered icons of a topic, in its icons group. Only the element for now: its
// stock and custom icons come with the marker model.
#pragma once

#include "CktDataModelValueProperty.h"

class CktIconsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktIconsProperty, CktDataModelValueProperty)
public:
    CktIconsProperty();
    ~CktIconsProperty() override;
};
