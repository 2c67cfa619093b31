#include "CktMap.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktMap, ThoughtLoomApplicationNamespaceUri, MapTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktMap, ThoughtLoomApplicationNamespaceUri, MapElementName)
IMPLEMENT_XML_SECOND_GLOBAL_ELEMENT(CktMap, ThoughtLoomApplicationNamespaceUri, MapTemplateElementName)

CktMap::CktMap() = default;

CktMap::~CktMap() = default;

bool CktMap::IsSelectable()
{
    return false;
}

CktDataModelProperty* CktMap::GetViewGroupProperty(uint32_t, bool)
{
    return nullptr;
}

bool CktMap::HasViewGroupProperty(uint32_t)
{
    return false;
}

uint32_t CktMap::GetDataModelViewGroupPropertiesArraySize()
{
    return 0;
}
