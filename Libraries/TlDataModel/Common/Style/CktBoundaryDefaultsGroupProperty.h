// "BoundaryDefaultsGroup": the defaults of boundaries. Mandatory. A boundary's colour has no
// default here: it follows the boundary's topic.
#pragma once

#include "CktDefaultsGroupProperty.h"
#include "CktXmlDirectElement.h"

class CktBoundaryShapeProperty;
class CktLineStyleProperty;

class CktBoundaryDefaultsGroupProperty : public CktDefaultsGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktBoundaryDefaultsGroupProperty, CktDefaultsGroupProperty)
    DECLARE_XML_ELEMENT_NAME(CktBoundaryDefaultsGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktBoundaryDefaultsGroupProperty();
    ~CktBoundaryDefaultsGroupProperty() override;

    CktLineStyleProperty* GetDefaultLineStyleProperty() const;
    CktBoundaryShapeProperty* GetDefaultBoundaryShapeProperty() const;

protected:
    void AddMissingDefaultsProperties() override;

    CktXmlDirectElement<CktLineStyleProperty> m_defaultLineStyle;
    CktXmlDirectElement<CktBoundaryShapeProperty> m_defaultBoundaryShape;
};
