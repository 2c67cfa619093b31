/*
 * Maps one reviewer's colours, prefixes and automatic flags to XML attributes of a single element.
 * CktReviewColors reads the two topic colours from here when it works out a review topic's default
 * colours, which is why a change has to clear cached defaults. The answers about undo, edited
 * state and caches apply to the property as a whole, whichever field changed.
 */
#include "CktReviewerFormattingProperty.h"

#include "CktColorAttribute.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

// The type name and the element name are separate entries of the vocabulary; the node table below
// then gives each field its attribute name.
IMPLEMENT_XML_COMPLEX_CLASS(CktReviewerFormattingProperty, ThoughtLoomApplicationNamespaceUri, ReviewerFormattingTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktReviewerFormattingProperty, ThoughtLoomApplicationNamespaceUri, ReviewerFormattingElementName)

BEGIN_XML_DIRECT_NODES(CktReviewerFormattingProperty)
    XML_DIRECT_NODE(m_topicFillColor, ThoughtLoomApplicationNamespaceUri, TopicFillColorAttributeName)
    XML_DIRECT_NODE(m_topicFontColor, ThoughtLoomApplicationNamespaceUri, TopicFontColorAttributeName)
    XML_DIRECT_NODE(m_notesFillColor, ThoughtLoomApplicationNamespaceUri, NotesFillColorAttributeName)
    XML_DIRECT_NODE(m_notesFontColor, ThoughtLoomApplicationNamespaceUri, NotesFontColorAttributeName)
    XML_DIRECT_NODE(m_topicPrefix, ThoughtLoomApplicationNamespaceUri, TopicPrefixAttributeName)
    XML_DIRECT_NODE(m_notesPrefix, ThoughtLoomApplicationNamespaceUri, NotesPrefixAttributeName)
    XML_DIRECT_NODE(m_isTopicFillColorAutomatic, ThoughtLoomApplicationNamespaceUri, IsTopicFillColorAutomaticAttributeName)
    XML_DIRECT_NODE(m_isTopicFontColorAutomatic, ThoughtLoomApplicationNamespaceUri, IsTopicFontColorAutomaticAttributeName)
    XML_DIRECT_NODE(m_isNotesFillColorAutomatic, ThoughtLoomApplicationNamespaceUri, IsNotesFillColorAutomaticAttributeName)
    XML_DIRECT_NODE(m_isNotesFontColorAutomatic, ThoughtLoomApplicationNamespaceUri, IsNotesFontColorAutomaticAttributeName)
END_XML_DIRECT_NODES()

CktReviewerFormattingProperty::CktReviewerFormattingProperty() = default;

CktReviewerFormattingProperty::~CktReviewerFormattingProperty() = default;

bool CktReviewerFormattingProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

// The formatting is stored with the map, so a change to it counts as an edit although it records
// no undo.
bool CktReviewerFormattingProperty::IsModifyingDocument()
{
    return true;
}

// Topics hold defaults derived from these colours; with false here they could go on showing the
// reviewer's former colour.
bool CktReviewerFormattingProperty::IsInvalidatingAllDefaultsCaches()
{
    return true;
}
