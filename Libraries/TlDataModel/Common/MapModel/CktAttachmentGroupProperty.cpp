#include "CktAttachmentGroupProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktAttachmentGroupProperty, ThoughtLoomApplicationNamespaceUri, AttachmentGroupTypeName)

CktAttachmentGroupProperty::CktAttachmentGroupProperty() = default;

CktAttachmentGroupProperty::~CktAttachmentGroupProperty() = default;
