/*
 * Maps the horizontal and vertical shapes of a free-floating topic to XML attributes and fills
 * them in two separate steps. One step acts by the kind of the containing defaults group, the
 * other supplies None as the last resort, and each ends in the topic shape base.
 */
#include "CktLabelFloatingTopicShapeProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktLabelFloatingTopicShapeProperty, ThoughtLoomApplicationNamespaceUri,
                            LabelFloatingTopicShapeTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktLabelFloatingTopicShapeProperty, ThoughtLoomApplicationNamespaceUri,
                           LabelFloatingTopicShapeElementName)

BEGIN_XML_DIRECT_NODES(CktLabelFloatingTopicShapeProperty)
    XML_DIRECT_NODE(m_labelFloatingTopicShape, ThoughtLoomApplicationNamespaceUri, LabelFloatingTopicShapeAttributeName)
    XML_DIRECT_NODE(m_verticalLabelFloatingTopicShape, ThoughtLoomApplicationNamespaceUri,
                    VerticalLabelFloatingTopicShapeAttributeName)
END_XML_DIRECT_NODES()

CktLabelFloatingTopicShapeProperty::CktLabelFloatingTopicShapeProperty() = default;

CktLabelFloatingTopicShapeProperty::~CktLabelFloatingTopicShapeProperty() = default;

void CktLabelFloatingTopicShapeProperty::OnValidateMandatoryDefaultsProperty()
{
    if (m_labelFloatingTopicShape.IsDefault())
        m_labelFloatingTopicShape.SetValue(kLabelFloatingTopicShapeNone);
    if (m_verticalLabelFloatingTopicShape.IsDefault())
        m_verticalLabelFloatingTopicShape.SetValue(kLabelFloatingTopicShapeNone);
    CktTopicShapeProperty::OnValidateMandatoryDefaultsProperty();
}

void CktLabelFloatingTopicShapeProperty::OnValidateDefaultsProperty()
{
    // A property held directly by an object is left untouched, so its missing shape goes on being
    // looked up as a default.
    if (!IsDefaultsGroupContained())
        return;
    EktStyleDefaults kind;
    uint32_t level;
    GetContainingDefaultsGroupProperty(kind, level);
    // Leaving here also skips the base call below, so groups of other kinds do not get the base's
    // values either.
    if (kind != kStyleDefaultsLabelTopic)
        return;
    // Only a null vertical shape becomes Rectangle; one that was read from the file stays, and the
    // horizontal shape is not filled in this step.
    if (m_verticalLabelFloatingTopicShape.IsNull())
        m_verticalLabelFloatingTopicShape.SetValue(kLabelFloatingTopicShapeRectangle);
    CktTopicShapeProperty::OnValidateDefaultsProperty();
}
