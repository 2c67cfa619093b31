#include "CktInkSketch.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktInkSketch, ThoughtLoomApplicationNamespaceUri, InkSketchTypeName)

CktInkSketch::CktInkSketch() = default;

CktInkSketch::~CktInkSketch() = default;

bool CktInkSketch::IsSelectable()
{
    return false;
}

CktDataModelProperty* CktInkSketch::GetViewGroupProperty(uint32_t, bool)
{
    return nullptr;
}

bool CktInkSketch::HasViewGroupProperty(uint32_t)
{
    return false;
}

uint32_t CktInkSketch::GetDataModelViewGroupPropertiesArraySize()
{
    return 0;
}
