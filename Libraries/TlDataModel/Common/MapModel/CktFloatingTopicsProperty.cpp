/*
 * Registers the list class under a complex type name and a global element name. Its own node table
 * is empty, so the handling of topics comes from CktTopicsProperty.
 */
#include "CktFloatingTopicsProperty.h"

#include "CktTopic.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktFloatingTopicsProperty, ThoughtLoomApplicationNamespaceUri, FloatingTopicsTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktFloatingTopicsProperty, ThoughtLoomApplicationNamespaceUri, FloatingTopicsElementName)

BEGIN_XML_DIRECT_NODES(CktFloatingTopicsProperty)
END_XML_DIRECT_NODES()

CktFloatingTopicsProperty::CktFloatingTopicsProperty() = default;

CktFloatingTopicsProperty::~CktFloatingTopicsProperty() = default;
