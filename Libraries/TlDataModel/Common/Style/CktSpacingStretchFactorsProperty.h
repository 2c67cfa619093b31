// "SpacingStretchFactors": the factors by which the map's spacing is stretched, kept and written
// with the style sheet. Read from a file, an absent factor becomes 1.0.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "CktSpacingStretchFactorAttribute.h"

class CktSpacingStretchFactorsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktSpacingStretchFactorsProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktSpacingStretchFactorsProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktSpacingStretchFactorsProperty();
    ~CktSpacingStretchFactorsProperty() override;

    CktDataModelDirectValueSimple<float, CktSpacingStretchFactorAttribute> m_verticalSpacingStretchFactor;
    CktDataModelDirectValueSimple<float, CktSpacingStretchFactorAttribute> m_horizontalSpacingStretchFactor;

protected:
    // Completes the values a file left out.
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
};
