/*
 * Binds seven unsigned counts to XML attributes of one element and decides how their changes are
 * treated. Nothing here computes a count: whoever takes the counts stores them through the public
 * members.
 */
#include "CktStatisticsProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktStatisticsProperty, ThoughtLoomApplicationNamespaceUri, StatisticsTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktStatisticsProperty, ThoughtLoomApplicationNamespaceUri, StatisticsElementName)

BEGIN_XML_DIRECT_NODES(CktStatisticsProperty)
    XML_DIRECT_NODE(m_numberOfWords, ThoughtLoomApplicationNamespaceUri, NumberOfWordsAttributeName)
    XML_DIRECT_NODE(m_numberOfHyperlinks, ThoughtLoomApplicationNamespaceUri, NumberOfHyperlinksAttributeName)
    XML_DIRECT_NODE(m_numberOfNotes, ThoughtLoomApplicationNamespaceUri, NumberOfNotesAttributeName)
    XML_DIRECT_NODE(m_numberOfTopics, ThoughtLoomApplicationNamespaceUri, NumberOfTopicsAttributeName)
    XML_DIRECT_NODE(m_numberOfRelationships, ThoughtLoomApplicationNamespaceUri, NumberOfRelationshipsAttributeName)
    XML_DIRECT_NODE(m_numberOfPictures, ThoughtLoomApplicationNamespaceUri, NumberOfPicturesAttributeName)
    XML_DIRECT_NODE(m_numberOfBoundaries, ThoughtLoomApplicationNamespaceUri, NumberOfBoundariesAttributeName)
END_XML_DIRECT_NODES()

CktStatisticsProperty::CktStatisticsProperty() = default;

CktStatisticsProperty::~CktStatisticsProperty() = default;

// Changed counts record no undo, so undoing an edit doesn't bring back earlier counts.
bool CktStatisticsProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

// Unlike the user entries, which also record no undo, a changed count does mark the document as
// edited.
bool CktStatisticsProperty::IsModifyingDocument()
{
    return true;
}
