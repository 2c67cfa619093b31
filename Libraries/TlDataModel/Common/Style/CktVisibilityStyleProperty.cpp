/*
 * Links the visibility switches to their XML attributes and completes them after an element is
 * read. Since these switches have no style lookup behind them, a missing attribute would otherwise
 * leave a switch without a value. The completion tests for null, so an explicit value from the
 * file wins, whether true or false. It hangs on the reading hook: an object built in code does not
 * get these values from here.
 */
#include "CktVisibilityStyleProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktVisibilityStyleProperty, ThoughtLoomApplicationNamespaceUri, VisibilityStyleTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktVisibilityStyleProperty, ThoughtLoomApplicationNamespaceUri, VisibilityStyleElementName)

BEGIN_XML_DIRECT_NODES(CktVisibilityStyleProperty)
    XML_DIRECT_NODE(m_hideRelationships, ThoughtLoomApplicationNamespaceUri, HideRelationshipsAttributeName)
    XML_DIRECT_NODE(m_hideCalloutFloatingTopics, ThoughtLoomApplicationNamespaceUri, HideCalloutFloatingTopicsAttributeName)
    XML_DIRECT_NODE(m_hideLabelFloatingTopics, ThoughtLoomApplicationNamespaceUri, HideLabelFloatingTopicsAttributeName)
    XML_DIRECT_NODE(m_hideCodeIcons, ThoughtLoomApplicationNamespaceUri, HideCodeIconsAttributeName)
    XML_DIRECT_NODE(m_hideControlStrip, ThoughtLoomApplicationNamespaceUri, HideControlStripAttributeName)
    XML_DIRECT_NODE(m_hideTaskInformation, ThoughtLoomApplicationNamespaceUri, HideTaskInformationAttributeName)
    XML_DIRECT_NODE(m_hideTaskInformationYear, ThoughtLoomApplicationNamespaceUri, HideTaskInformationYearAttributeName)
    XML_DIRECT_NODE(m_hideMapVersionNumber, ThoughtLoomApplicationNamespaceUri, HideMapVersionNumberAttributeName)
    XML_DIRECT_NODE(m_hideImages, ThoughtLoomApplicationNamespaceUri, HideImagesAttributeName)
    XML_DIRECT_NODE(m_hideTopicPins, ThoughtLoomApplicationNamespaceUri, HideTopicPinsAttributeName)
    XML_DIRECT_NODE(m_hideBookmarkIcons, ThoughtLoomApplicationNamespaceUri, HideBookmarkIconsAttributeName)
    XML_DIRECT_NODE(m_hideTopicTags, ThoughtLoomApplicationNamespaceUri, HideTopicTagsAttributeName)
    XML_DIRECT_NODE(m_hideCommentsIcons, ThoughtLoomApplicationNamespaceUri, HideCommentsIconsAttributeName)
    XML_DIRECT_NODE(m_hideNotesIcons, ThoughtLoomApplicationNamespaceUri, HideNotesIconsAttributeName)
    XML_DIRECT_NODE(m_hideHyperlinkIcons, ThoughtLoomApplicationNamespaceUri, HideHyperlinkIconsAttributeName)
    XML_DIRECT_NODE(m_hideIcons, ThoughtLoomApplicationNamespaceUri, HideIconsAttributeName)
    XML_DIRECT_NODE(m_hideTicklerIcons, ThoughtLoomApplicationNamespaceUri, HideTicklerIconsAttributeName)
    XML_DIRECT_NODE(m_hideAttachmentIcons, ThoughtLoomApplicationNamespaceUri, HideAttachmentIconsAttributeName)
    XML_DIRECT_NODE(m_hideTextLabelMarkers, ThoughtLoomApplicationNamespaceUri, HideTextLabelMarkersAttributeName)
    XML_DIRECT_NODE(m_hideTextLabelGroupName, ThoughtLoomApplicationNamespaceUri, HideTextLabelGroupNameAttributeName)
    XML_DIRECT_NODE(m_hideTopicComments, ThoughtLoomApplicationNamespaceUri, HideTopicCommentsAttributeName)
END_XML_DIRECT_NODES()

CktVisibilityStyleProperty::CktVisibilityStyleProperty() = default;

CktVisibilityStyleProperty::~CktVisibilityStyleProperty() = default;

// An element that carries just a true HideImages ends with images, task year and map version
// number hidden, twelve other switches false and six still null. The six are m_hideTopicPins,
// m_hideNotesIcons, m_hideIcons, m_hideTicklerIcons, m_hideAttachmentIcons and
// m_hideTextLabelGroupName; code that reads them has to allow for a null value. A new switch needs
// its own test here if it must have a value after reading.
void CktVisibilityStyleProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    if (m_hideRelationships.IsNull())
        m_hideRelationships.SetValue(false);
    if (m_hideCalloutFloatingTopics.IsNull())
        m_hideCalloutFloatingTopics.SetValue(false);
    if (m_hideLabelFloatingTopics.IsNull())
        m_hideLabelFloatingTopics.SetValue(false);
    if (m_hideCodeIcons.IsNull())
        m_hideCodeIcons.SetValue(false);
    if (m_hideHyperlinkIcons.IsNull())
        m_hideHyperlinkIcons.SetValue(false);
    if (m_hideBookmarkIcons.IsNull())
        m_hideBookmarkIcons.SetValue(false);
    if (m_hideTopicTags.IsNull())
        m_hideTopicTags.SetValue(false);
    if (m_hideCommentsIcons.IsNull())
        m_hideCommentsIcons.SetValue(false);
    if (m_hideControlStrip.IsNull())
        m_hideControlStrip.SetValue(false);
    if (m_hideTaskInformation.IsNull())
        m_hideTaskInformation.SetValue(false);
    // This switch and the next are completed with true, unlike the others: a file that says
    // nothing about the year or the map version number hides them. Folding them into a common loop
    // with false would make them appear in such documents.
    if (m_hideTaskInformationYear.IsNull())
        m_hideTaskInformationYear.SetValue(true);
    if (m_hideMapVersionNumber.IsNull())
        m_hideMapVersionNumber.SetValue(true);
    if (m_hideImages.IsNull())
        m_hideImages.SetValue(false);
    if (m_hideTextLabelMarkers.IsNull())
        m_hideTextLabelMarkers.SetValue(false);
    if (m_hideTopicComments.IsNull())
        m_hideTopicComments.SetValue(false);
    // Passed on last, so the base class sees the completed switches rather than the gaps the file
    // left.
    CktDataModelValueProperty::OnAfterRead(context);
}
