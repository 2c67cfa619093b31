/*
 * Binds the signature member to its XML attribute and registers the element's type. There is no
 * logic here; reading and changing the value happen through the public member.
 */
#include "CktCustomIconProperty.h"

#include "CktIconSignatureAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCustomIconProperty, ThoughtLoomApplicationNamespaceUri, OneCustomIconTypeName)

BEGIN_XML_DIRECT_NODES(CktCustomIconProperty)
    XML_DIRECT_NODE(m_iconSignature, ThoughtLoomApplicationNamespaceUri, IconSignatureAttributeName)
END_XML_DIRECT_NODES()

CktCustomIconProperty::CktCustomIconProperty() = default;

CktCustomIconProperty::~CktCustomIconProperty() = default;
