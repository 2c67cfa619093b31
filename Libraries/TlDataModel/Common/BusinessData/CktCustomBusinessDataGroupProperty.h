// "CustomBusinessDataGroup": business data of a kind that a registered business type defines,
// kept as its display option and a picture of its content. Each child is made on first request.
#pragma once

#include "CktDataModelGroupProperty.h"
#include "CktXmlDirectElement.h"

class CktCustomBusinessDataImageProperty;
class CktCustomBusinessDataProperty;

class CktCustomBusinessDataGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktCustomBusinessDataGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCustomBusinessDataGroupProperty();
    ~CktCustomBusinessDataGroupProperty() override;

    CktCustomBusinessDataProperty* GetCustomBusinessDataProperty();
    CktCustomBusinessDataImageProperty* GetCustomBusinessDataImageProperty();

    // Kept even when empty of content.
    virtual bool IsMandatory();
    // Empties the children that exist; makes none.
    virtual void Empty();

protected:
    CktXmlDirectElement<CktCustomBusinessDataProperty> m_customBusinessData;
    CktXmlDirectElement<CktCustomBusinessDataImageProperty> m_customBusinessDataImage;
};
