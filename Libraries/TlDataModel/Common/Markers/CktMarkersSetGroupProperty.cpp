#include "CktMarkersSetGroupProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktMarkersSetGroupProperty, ThoughtLoomApplicationNamespaceUri, MarkersSetGroupTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktMarkersSetGroupProperty, ThoughtLoomApplicationNamespaceUri, MarkersSetGroupElementName)

CktMarkersSetGroupProperty::CktMarkersSetGroupProperty() = default;

CktMarkersSetGroupProperty::~CktMarkersSetGroupProperty() = default;

void CktMarkersSetGroupProperty::RenewObjectId(bool) {}

void CktMarkersSetGroupProperty::RenewObjectId(CAtlMap<CktId, CktId>&, bool) {}

void CktMarkersSetGroupProperty::RestoreObjectId(const CAtlMap<CktId, CktId>&, CAtlMap<CktId, CktId>&) {}
