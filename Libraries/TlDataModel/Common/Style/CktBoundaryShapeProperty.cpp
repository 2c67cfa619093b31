/*
 * Binds a boundary's shape and margin to their XML attributes and supplies the values that apply
 * when nothing else sets them. Mandatory validation fills the members declared here, then passes
 * control to the base class.
 */
#include "CktBoundaryShapeProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktBoundaryShapeProperty, ThoughtLoomApplicationNamespaceUri, BoundaryShapeTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktBoundaryShapeProperty, ThoughtLoomApplicationNamespaceUri, BoundaryShapeElementName)

BEGIN_XML_DIRECT_NODES(CktBoundaryShapeProperty)
    XML_DIRECT_NODE(m_boundaryShape, ThoughtLoomApplicationNamespaceUri, BoundaryShapeAttributeName)
    XML_DIRECT_NODE(m_margin, ThoughtLoomApplicationNamespaceUri, MarginAttributeName)
END_XML_DIRECT_NODES()

CktBoundaryShapeProperty::CktBoundaryShapeProperty() = default;

CktBoundaryShapeProperty::~CktBoundaryShapeProperty() = default;

bool CktBoundaryShapeProperty::IsMergedInRange()
{
    return true;
}

void CktBoundaryShapeProperty::OnValidateMandatoryDefaultsProperty()
{
    // Each member is tested on its own, so a group that sets a shape but no margin keeps its shape
    // and gains only the 0.0 margin.
    if (m_boundaryShape.IsDefault())
        m_boundaryShape.SetValue(kBoundaryShapeLines);
    if (m_margin.IsDefault())
        m_margin.SetValue(0.0f);
    CktDataModelValueProperty::OnValidateMandatoryDefaultsProperty();
}
