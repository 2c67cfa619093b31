#include "CktMapPart.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktMapPart, ThoughtLoomApplicationNamespaceUri, MapPartTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktMapPart, ThoughtLoomApplicationNamespaceUri, MapPartElementName)

CktMapPart::CktMapPart() = default;

CktMapPart::~CktMapPart() = default;

bool CktMapPart::IsSelectable()
{
    return false;
}

CktDataModelProperty* CktMapPart::GetViewGroupProperty(uint32_t, bool)
{
    return nullptr;
}

bool CktMapPart::HasViewGroupProperty(uint32_t)
{
    return false;
}

uint32_t CktMapPart::GetDataModelViewGroupPropertiesArraySize()
{
    return 0;
}
