// "BoundaryShape": the outline of a boundary and its margin; both default to the style. Shapes
// 8 to 11 are the summary shapes.
#pragma once

#include "CktBoundaryShapeAttribute.h"
#include "CktDataModelDirectValueWithDefault.h"
#include "CktDataModelValueProperty.h"
#include "CktSizeAttribute.h"

class CktBoundaryShapeProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktBoundaryShapeProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktBoundaryShapeProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktBoundaryShapeProperty();
    ~CktBoundaryShapeProperty() override;

    static bool IsSummaryShape(EktBoundaryShape shape) { return static_cast<uint32_t>(shape) - 8u < 4u; }

    bool IsMergedInRange() override;

    CktDataModelDirectValueWithDefault<EktBoundaryShape, kDefaultSourceStyle, CktBoundaryShapeAttribute> m_boundaryShape;
    CktDataModelDirectValueWithDefault<float, kDefaultSourceStyle, CktSizeAttribute> m_margin;

protected:
    // Lines, 0.0.
    void OnValidateMandatoryDefaultsProperty() override;
};
