#include "CktPresenceGroupProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktPresenceGroupProperty, ThoughtLoomApplicationNamespaceUri, PresenceGroupTypeName)

CktPresenceGroupProperty::CktPresenceGroupProperty()
{
    SetAlwaysSerializable(false);
}

CktPresenceGroupProperty::~CktPresenceGroupProperty() = default;
