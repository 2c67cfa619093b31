/*
 * Registers the bookmark type under its schema name and ties m_name to the name attribute; the
 * class adds no logic here.
 */
#include "CktBookmarkProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktBookmarkProperty, ThoughtLoomApplicationNamespaceUri, BookmarkTypeName)

BEGIN_XML_DIRECT_NODES(CktBookmarkProperty)
    XML_DIRECT_NODE(m_name, ThoughtLoomApplicationNamespaceUri, NameAttributeName)
END_XML_DIRECT_NODES()

CktBookmarkProperty::CktBookmarkProperty() = default;

CktBookmarkProperty::~CktBookmarkProperty() = default;
