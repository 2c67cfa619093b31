// "InkScaleFactors": the horizontal and vertical scale of an ink sketch, stored as given.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

class CktInkScaleFactorAttribute;

class CktInkScaleFactorsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktInkScaleFactorsProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktInkScaleFactorsProperty();
    ~CktInkScaleFactorsProperty() override;

    CktDataModelDirectValueSimple<float, CktInkScaleFactorAttribute> m_horizontalInkScaleFactor;
    CktDataModelDirectValueSimple<float, CktInkScaleFactorAttribute> m_verticalInkScaleFactor;
};
