/*
 * Ties the name value to one XML attribute of the application namespace: the node table binds
 * m_name to NameAttributeName, and no child elements are declared here.
 */
#include "CktNameProperty.h"

#include "CktXmlStringAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktNameProperty, ThoughtLoomApplicationNamespaceUri, NameTypeName)

BEGIN_XML_DIRECT_NODES(CktNameProperty)
    XML_DIRECT_NODE(m_name, ThoughtLoomApplicationNamespaceUri, NameAttributeName)
END_XML_DIRECT_NODES()

CktNameProperty::CktNameProperty() = default;

CktNameProperty::~CktNameProperty() = default;
