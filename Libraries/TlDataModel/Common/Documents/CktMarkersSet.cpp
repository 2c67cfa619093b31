#include "CktMarkersSet.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktMarkersSet, ThoughtLoomApplicationNamespaceUri, MarkersSetTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktMarkersSet, ThoughtLoomApplicationNamespaceUri, MarkersSetElementName)

CktMarkersSet::CktMarkersSet() = default;

CktMarkersSet::~CktMarkersSet() = default;

bool CktMarkersSet::IsSelectable()
{
    return false;
}

CktDataModelProperty* CktMarkersSet::GetViewGroupProperty(uint32_t, bool)
{
    return nullptr;
}

bool CktMarkersSet::HasViewGroupProperty(uint32_t)
{
    return false;
}

uint32_t CktMarkersSet::GetDataModelViewGroupPropertiesArraySize()
{
    return 0;
}
