// "IconsGroup": the icons of a topic. Only the element for now: the icons come with the marker
// model.
#pragma once

#include "CktDataModelGroupProperty.h"

class CktIconsGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktIconsGroupProperty, CktDataModelGroupProperty)
public:
    CktIconsGroupProperty();
    ~CktIconsGroupProperty() override;
};
