#include "CktImage.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktImage, ThoughtLoomApplicationNamespaceUri, ImageTypeName)

CktImage::CktImage() = default;

CktImage::~CktImage() = default;

bool CktImage::IsSelectable()
{
    return false;
}

CktDataModelProperty* CktImage::GetViewGroupProperty(uint32_t, bool)
{
    return nullptr;
}

bool CktImage::HasViewGroupProperty(uint32_t)
{
    return false;
}

uint32_t CktImage::GetDataModelViewGroupPropertiesArraySize()
{
    return 0;
}
