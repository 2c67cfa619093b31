/*
 * Binds the keyword text to its XML attribute; an edit modifies the document but cannot be rolled
 * back through deltas.
 */
#include "CktKeywordsProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktKeywordsProperty, ThoughtLoomApplicationNamespaceUri, KeywordsTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktKeywordsProperty, ThoughtLoomApplicationNamespaceUri, KeywordsElementName)

BEGIN_XML_DIRECT_NODES(CktKeywordsProperty)
    XML_DIRECT_NODE(m_keywords, ThoughtLoomApplicationNamespaceUri, KeywordsAttributeName)
END_XML_DIRECT_NODES()

CktKeywordsProperty::CktKeywordsProperty() = default;

CktKeywordsProperty::~CktKeywordsProperty() = default;

bool CktKeywordsProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

// Unlike the document path, keywords are content the user would lose, so a change has to count as
// an edit.
bool CktKeywordsProperty::IsModifyingDocument()
{
    return true;
}
