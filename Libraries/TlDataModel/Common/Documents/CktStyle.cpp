#include "CktStyle.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktStyle, ThoughtLoomApplicationNamespaceUri, StyleTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktStyle, ThoughtLoomApplicationNamespaceUri, StyleElementName)

CktStyle::CktStyle() = default;

CktStyle::~CktStyle() = default;

bool CktStyle::IsSelectable()
{
    return false;
}

CktDataModelProperty* CktStyle::GetViewGroupProperty(uint32_t, bool)
{
    return nullptr;
}

bool CktStyle::HasViewGroupProperty(uint32_t)
{
    return false;
}

uint32_t CktStyle::GetDataModelViewGroupPropertiesArraySize()
{
    return 0;
}
