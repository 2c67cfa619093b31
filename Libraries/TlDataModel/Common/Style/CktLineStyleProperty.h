// "LineStyle": the dash pattern and width of a boundary's outline or a relationship's line.
// Both default to the style.
#pragma once

#include "CktDataModelDirectValueWithDefault.h"
#include "CktDataModelValueProperty.h"
#include "CktLineDashStyleAttribute.h"
#include "CktXmlFloatAttribute.h"

class CktLineStyleProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktLineStyleProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktLineStyleProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktLineStyleProperty();
    ~CktLineStyleProperty() override;

    bool IsMergedInRange() override;

    CktDataModelDirectValueWithDefault<EktLineDashStyle, kDefaultSourceStyle, CktLineDashStyleAttribute> m_lineDashStyle;
    CktDataModelDirectValueWithDefault<float, kDefaultSourceStyle, CktXmlFloatAttribute> m_lineWidth;

protected:
    // Solid, 1.5.
    void OnValidateMandatoryDefaultsProperty() override;
};
