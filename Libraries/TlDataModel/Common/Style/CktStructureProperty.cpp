/*
 * Ties the map-wide structure settings to XML attributes and, after a read, gives fixed values to
 * most of those the file left out. An element made in memory does not pass through this step, so
 * code that uses one has to allow for null values.
 */
#include "CktStructureProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktStructureProperty, ThoughtLoomApplicationNamespaceUri, StructureTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktStructureProperty, ThoughtLoomApplicationNamespaceUri, StructureElementName)

BEGIN_XML_DIRECT_NODES(CktStructureProperty)
    XML_DIRECT_NODE(m_useAutoLayout, ThoughtLoomApplicationNamespaceUri, AutoLayoutAttributeName)
    XML_DIRECT_NODE(m_minimumMainTopicsHeight, ThoughtLoomApplicationNamespaceUri, MinimumMainTopicsHeightAttributeName)
    XML_DIRECT_NODE(m_fadeNotSelectedObjects, ThoughtLoomApplicationNamespaceUri, FadeNotSelectedObjectsAttributeName)
    XML_DIRECT_NODE(m_useCurveAntialiasing, ThoughtLoomApplicationNamespaceUri, UseCurveAntialiasingAttributeName)
    XML_DIRECT_NODE(m_useTextAntialiasing, ThoughtLoomApplicationNamespaceUri, UseTextAntialiasingAttributeName)
    XML_DIRECT_NODE(m_mainTopicLineWidth, ThoughtLoomApplicationNamespaceUri, MainTopicLineWidthAttributeName)
    XML_DIRECT_NODE(m_verticalMainTopicLineWidth, ThoughtLoomApplicationNamespaceUri, VerticalMainTopicLineWidthAttributeName)
    XML_DIRECT_NODE(m_siblingSpacing, ThoughtLoomApplicationNamespaceUri, SiblingSpacingAttributeName)
    XML_DIRECT_NODE(m_parentChildSpacing, ThoughtLoomApplicationNamespaceUri, ParentChildSpacingAttributeName)
    XML_DIRECT_NODE(m_useOrganicLines, ThoughtLoomApplicationNamespaceUri, UseOrganicLinesAttributeName)
    XML_DIRECT_NODE(m_hideCollapseSign, ThoughtLoomApplicationNamespaceUri, HideCollapseSignAttributeName)
    XML_DIRECT_NODE(m_structureGrowthDirection, ThoughtLoomApplicationNamespaceUri, StructureGrowthDirectionAttributeName)
END_XML_DIRECT_NODES()

CktStructureProperty::CktStructureProperty() = default;

CktStructureProperty::~CktStructureProperty() = default;

void CktStructureProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    // The test is for an absent value, not for false: a stored true survives, and an absent switch
    // ends up the same as a stored false.
    if (m_useAutoLayout.IsNull())
        m_useAutoLayout.SetValue(false);
    if (m_fadeNotSelectedObjects.IsNull())
        m_fadeNotSelectedObjects.SetValue(false);
    if (m_useCurveAntialiasing.IsNull())
        m_useCurveAntialiasing.SetValue(false);
    if (m_useTextAntialiasing.IsNull())
        m_useTextAntialiasing.SetValue(false);
    if (m_useOrganicLines.IsNull())
        m_useOrganicLines.SetValue(false);
    if (m_hideCollapseSign.IsNull())
        m_hideCollapseSign.SetValue(false);
    // Each number is completed on its own. A file that gives only a minimum height of 60 keeps 60
    // and gets line widths of 4.0 and 0.1.
    if (m_minimumMainTopicsHeight.IsNull())
        m_minimumMainTopicsHeight.SetValue(40.0f);
    if (m_mainTopicLineWidth.IsNull())
        m_mainTopicLineWidth.SetValue(4.0f);
    if (m_verticalMainTopicLineWidth.IsNull())
        m_verticalMainTopicLineWidth.SetValue(0.1f);
    if (m_structureGrowthDirection.IsNull())
        m_structureGrowthDirection.SetValue(kStructureGrowthDirectionLeftAndRight);
    // The sibling and parent-child spacings are not filled above, so they can still be null after
    // a read and their users must test for that. The base class comes last and sees the completed
    // values.
    CktDataModelValueProperty::OnAfterRead(context);
}
