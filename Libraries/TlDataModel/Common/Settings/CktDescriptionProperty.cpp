/*
 * Stores the document's subject and comments texts as two attributes of one XML element and
 * defines how a change to them counts.
 */
#include "CktDescriptionProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktDescriptionProperty, ThoughtLoomApplicationNamespaceUri, DescriptionTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktDescriptionProperty, ThoughtLoomApplicationNamespaceUri, DescriptionElementName)

BEGIN_XML_DIRECT_NODES(CktDescriptionProperty)
    XML_DIRECT_NODE(m_subject, ThoughtLoomApplicationNamespaceUri, SubjectAttributeName)
    XML_DIRECT_NODE(m_comments, ThoughtLoomApplicationNamespaceUri, CommentsAttributeName)
END_XML_DIRECT_NODES()

CktDescriptionProperty::CktDescriptionProperty() = default;

CktDescriptionProperty::~CktDescriptionProperty() = default;

// Neither text is covered by undo.
bool CktDescriptionProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

// Subject and comments share this answer, so editing either one marks the document as changed.
bool CktDescriptionProperty::IsModifyingDocument()
{
    return true;
}
