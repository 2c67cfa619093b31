/*
 * Ties the connector's line shape to its XML attribute and, when the mandatory defaults are
 * validated, turns a shape still at default into Bezier.
 */
#include "CktRelationshipLineShapeProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktRelationshipLineShapeProperty, ThoughtLoomApplicationNamespaceUri, RelationshipLineShapeTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktRelationshipLineShapeProperty, ThoughtLoomApplicationNamespaceUri,
                           RelationshipLineShapeElementName)

BEGIN_XML_DIRECT_NODES(CktRelationshipLineShapeProperty)
    XML_DIRECT_NODE(m_lineShape, ThoughtLoomApplicationNamespaceUri, LineShapeAttributeName)
END_XML_DIRECT_NODES()

CktRelationshipLineShapeProperty::CktRelationshipLineShapeProperty() = default;

CktRelationshipLineShapeProperty::~CktRelationshipLineShapeProperty() = default;

bool CktRelationshipLineShapeProperty::IsMergedInRange()
{
    return true;
}

void CktRelationshipLineShapeProperty::OnValidateMandatoryDefaultsProperty()
{
    // A shape already chosen is kept. The base class runs afterwards and so finds a concrete value
    // in place of the default.
    if (m_lineShape.IsDefault())
        m_lineShape.SetValue(kLineShapeBezier);
    CktDataModelValueProperty::OnValidateMandatoryDefaultsProperty();
}
