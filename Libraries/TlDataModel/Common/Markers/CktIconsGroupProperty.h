// "IconsGroup": the icons of a topic. Only the icon list for now: the pictures of custom
// icons come with the marker model.
#pragma once

#include "CktDataModelGroupProperty.h"
#include "CktXmlDirectElement.h"

class CktIconsProperty;

class CktIconsGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktIconsGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktIconsGroupProperty();
    ~CktIconsGroupProperty() override;

    // The icon list, made on first request.
    CktIconsProperty* GetIconsProperty();

protected:
    CktXmlDirectElement<CktIconsProperty> m_icons;
};
