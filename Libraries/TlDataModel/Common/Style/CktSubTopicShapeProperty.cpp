/*
 * Registers the two sub-topic shapes with the XML layer and fills in those missing during
 * validation, before handing on to the base class.
 */
#include "CktSubTopicShapeProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktSubTopicShapeProperty, ThoughtLoomApplicationNamespaceUri, SubTopicShapeTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktSubTopicShapeProperty, ThoughtLoomApplicationNamespaceUri, SubTopicShapeElementName)

BEGIN_XML_DIRECT_NODES(CktSubTopicShapeProperty)
    XML_DIRECT_NODE(m_subTopicShape, ThoughtLoomApplicationNamespaceUri, SubTopicShapeAttributeName)
    XML_DIRECT_NODE(m_verticalSubTopicShape, ThoughtLoomApplicationNamespaceUri, VerticalSubTopicShapeAttributeName)
END_XML_DIRECT_NODES()

CktSubTopicShapeProperty::CktSubTopicShapeProperty() = default;

CktSubTopicShapeProperty::~CktSubTopicShapeProperty() = default;

void CktSubTopicShapeProperty::OnValidateMandatoryDefaultsProperty()
{
    if (m_subTopicShape.IsDefault())
        m_subTopicShape.SetValue(kSubTopicShapeOval);
    if (m_verticalSubTopicShape.IsDefault())
        m_verticalSubTopicShape.SetValue(kSubTopicShapeRectangle);
    CktTopicShapeProperty::OnValidateMandatoryDefaultsProperty();
}

// Both early returns skip the base class step as well, so outside the two accepted group kinds
// nothing is filled in here.
void CktSubTopicShapeProperty::OnValidateDefaultsProperty()
{
    if (!IsDefaultsGroupContained())
        return;
    EktStyleDefaults kind;
    uint32_t level;
    GetContainingDefaultsGroupProperty(kind, level);
    if (kind != kStyleDefaultsRootSubTopic && kind != kStyleDefaultsLabelSubTopic)
        return;
    // Tests IsNull where the mandatory pass tests IsDefault, so a shape the property holds is kept
    // whatever it is. Without one, level 1 gets Rectangle and level 2 gets Line.
    if (m_verticalSubTopicShape.IsNull())
        m_verticalSubTopicShape.SetValue(level < 2 ? kSubTopicShapeRectangle : kSubTopicShapeLine);
    CktTopicShapeProperty::OnValidateDefaultsProperty();
}
