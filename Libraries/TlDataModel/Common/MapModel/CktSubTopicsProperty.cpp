/*
 * Registers the list as an XML complex type and a global element and adds no direct nodes of its
 * own; behaviour comes from the base CktTopicsProperty.
 */
#include "CktSubTopicsProperty.h"

#include "CktTopic.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktSubTopicsProperty, ThoughtLoomApplicationNamespaceUri, SubTopicsTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktSubTopicsProperty, ThoughtLoomApplicationNamespaceUri, SubTopicsElementName)

BEGIN_XML_DIRECT_NODES(CktSubTopicsProperty)
END_XML_DIRECT_NODES()

CktSubTopicsProperty::CktSubTopicsProperty() = default;

CktSubTopicsProperty::~CktSubTopicsProperty() = default;
