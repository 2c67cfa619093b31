/*
 * Maps the horizontal and vertical callout shapes to XML attributes and controls which validation
 * steps reach them. The mandatory step fills both shapes and goes on to the topic shape base,
 * while the other validation step is cut off here.
 */
#include "CktCalloutFloatingTopicShapeProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCalloutFloatingTopicShapeProperty, ThoughtLoomApplicationNamespaceUri,
                            CalloutFloatingTopicShapeTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktCalloutFloatingTopicShapeProperty, ThoughtLoomApplicationNamespaceUri,
                           CalloutFloatingTopicShapeElementName)

BEGIN_XML_DIRECT_NODES(CktCalloutFloatingTopicShapeProperty)
    XML_DIRECT_NODE(m_calloutFloatingTopicShape, ThoughtLoomApplicationNamespaceUri, CalloutFloatingTopicShapeAttributeName)
    XML_DIRECT_NODE(m_verticalCalloutFloatingTopicShape, ThoughtLoomApplicationNamespaceUri,
                    VerticalCalloutFloatingTopicShapeAttributeName)
END_XML_DIRECT_NODES()

CktCalloutFloatingTopicShapeProperty::CktCalloutFloatingTopicShapeProperty() = default;

CktCalloutFloatingTopicShapeProperty::~CktCalloutFloatingTopicShapeProperty() = default;

void CktCalloutFloatingTopicShapeProperty::OnValidateMandatoryDefaultsProperty()
{
    // Only a shape still in its default state becomes None, so a shape already set for one
    // orientation survives while the other is filled.
    if (m_calloutFloatingTopicShape.IsDefault())
        m_calloutFloatingTopicShape.SetValue(kCalloutFloatingTopicShapeNone);
    if (m_verticalCalloutFloatingTopicShape.IsDefault())
        m_verticalCalloutFloatingTopicShape.SetValue(kCalloutFloatingTopicShapeNone);
    CktTopicShapeProperty::OnValidateMandatoryDefaultsProperty();
}

// The empty body replaces the base version, so CktTopicShapeProperty's own step does not run for
// this class; removing the override would bring it back.
void CktCalloutFloatingTopicShapeProperty::OnValidateDefaultsProperty()
{
}
