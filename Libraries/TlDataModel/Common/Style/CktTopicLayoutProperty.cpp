/*
 * Ties the seven layout values of a topic to their XML attributes and gives a mandatory defaults
 * group a complete set of them. The node table links each member to its attribute name. The
 * validation step then fills whatever is still at its default, so that a lookup ending in this
 * group finds real values, and hands over to the base class.
 */
#include "CktTopicLayoutProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTopicLayoutProperty, ThoughtLoomApplicationNamespaceUri, TopicLayoutTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktTopicLayoutProperty, ThoughtLoomApplicationNamespaceUri, TopicLayoutElementName)

BEGIN_XML_DIRECT_NODES(CktTopicLayoutProperty)
    XML_DIRECT_NODE(m_width, ThoughtLoomApplicationNamespaceUri, WidthAttributeName)
    XML_DIRECT_NODE(m_minimumHeight, ThoughtLoomApplicationNamespaceUri, MinimumHeightAttributeName)
    XML_DIRECT_NODE(m_padding, ThoughtLoomApplicationNamespaceUri, PaddingAttributeName)
    XML_DIRECT_NODE(m_topicWidthControl, ThoughtLoomApplicationNamespaceUri, TopicWidthControlAttributeName)
    XML_DIRECT_NODE(m_topicTextAndImagePosition, ThoughtLoomApplicationNamespaceUri, TopicTextAndImagePositionAttributeName)
    XML_DIRECT_NODE(m_topicLayoutVerticalAlignment, ThoughtLoomApplicationNamespaceUri, TopicLayoutVerticalAlignmentAttributeName)
    XML_DIRECT_NODE(m_topicLayoutHorizontalAlignment, ThoughtLoomApplicationNamespaceUri,
                    TopicLayoutHorizontalAlignmentAttributeName)
END_XML_DIRECT_NODES()

CktTopicLayoutProperty::CktTopicLayoutProperty() = default;

CktTopicLayoutProperty::~CktTopicLayoutProperty() = default;

// A member that already holds its own value is left alone. With a width of 80.0 and nothing else
// set, the width stays 80.0 while the minimum height becomes 5.0 and the padding 1.0.
void CktTopicLayoutProperty::OnValidateMandatoryDefaultsProperty()
{
    if (m_width.IsDefault())
        m_width.SetValue(50.0f);
    if (m_minimumHeight.IsDefault())
        m_minimumHeight.SetValue(5.0f);
    if (m_padding.IsDefault())
        m_padding.SetValue(1.0f);
    if (m_topicWidthControl.IsDefault())
        m_topicWidthControl.SetValue(kTopicWidthControlAutoWidth);
    if (m_topicTextAndImagePosition.IsDefault())
        m_topicTextAndImagePosition.SetValue(kTopicTextAndImagePositionTextRightImageLeft);
    if (m_topicLayoutVerticalAlignment.IsDefault())
        m_topicLayoutVerticalAlignment.SetValue(kTopicLayoutVerticalAlignmentCenter);
    if (m_topicLayoutHorizontalAlignment.IsDefault())
        m_topicLayoutHorizontalAlignment.SetValue(kTopicLayoutHorizontalAlignmentCenter);
    // The base class runs last, so it meets the members already filled in.
    CktDataModelValueProperty::OnValidateMandatoryDefaultsProperty();
}
