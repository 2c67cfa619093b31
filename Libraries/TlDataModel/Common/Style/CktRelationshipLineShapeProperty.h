// "RelationshipLineShape": the geometric kind of a relationship's connector; defaults to the
// style.
#pragma once

#include "CktDataModelDirectValueWithDefault.h"
#include "CktDataModelValueProperty.h"
#include "CktLineShapeAttribute.h"

// Holds one value that is either set or still at default; a reader must allow for both until the
// mandatory defaults are validated.
class CktRelationshipLineShapeProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktRelationshipLineShapeProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktRelationshipLineShapeProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktRelationshipLineShapeProperty();
    ~CktRelationshipLineShapeProperty() override;

    bool IsMergedInRange() override;

    // The template argument kDefaultSourceStyle names the style as the source of the default.
    CktDataModelDirectValueWithDefault<EktLineShape, kDefaultSourceStyle, CktLineShapeAttribute> m_lineShape;

protected:
    // Bezier.
    void OnValidateMandatoryDefaultsProperty() override;
};
