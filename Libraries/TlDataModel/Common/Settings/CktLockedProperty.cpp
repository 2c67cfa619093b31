#include "CktLockedProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktLockedProperty, ThoughtLoomApplicationNamespaceUri, LockedTypeName)

CktLockedProperty::CktLockedProperty()
{
    SetAlwaysSerializable(false);
}

CktLockedProperty::~CktLockedProperty() = default;
