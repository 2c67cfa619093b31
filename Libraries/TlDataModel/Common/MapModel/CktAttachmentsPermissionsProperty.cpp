/*
 * Registers the permissions type under its schema name and ties m_readOnly to its XML attribute;
 * there is no further logic, so the flag's behaviour comes from its member type.
 */
#include "CktAttachmentsPermissionsProperty.h"

#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktAttachmentsPermissionsProperty, ThoughtLoomApplicationNamespaceUri, AttachmentsPermissionsTypeName)

BEGIN_XML_DIRECT_NODES(CktAttachmentsPermissionsProperty)
    XML_DIRECT_NODE(m_readOnly, ThoughtLoomApplicationNamespaceUri, ReadOnlyAttributeName)
END_XML_DIRECT_NODES()

CktAttachmentsPermissionsProperty::CktAttachmentsPermissionsProperty() = default;

CktAttachmentsPermissionsProperty::~CktAttachmentsPermissionsProperty() = default;
