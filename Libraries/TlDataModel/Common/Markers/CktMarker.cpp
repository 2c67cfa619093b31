/*
 * Gives markers their common base: a name child in XML and fixed answers to the questions about
 * selection and views.
 */
#include "CktMarker.h"

#include "CktDocumentChildren.h"
#include "CktNameProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_ABSTRACT_COMPLEX_CLASS(CktMarker, ThoughtLoomApplicationNamespaceUri, MarkerTypeName)

BEGIN_XML_DIRECT_NODES(CktMarker)
    XML_DIRECT_NODE(m_name, ThoughtLoomApplicationNamespaceUri, NameElementName)
END_XML_DIRECT_NODES()

CktMarker::CktMarker() = default;

CktMarker::~CktMarker() = default;

CktNameProperty* CktMarker::GetNameProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_name);
}

bool CktMarker::IsSelectable()
{
    return false;
}

CktDataModelProperty* CktMarker::GetViewGroupProperty(uint32_t, bool)
{
    // Null even when creation is asked for, in line with the array size of zero below, so callers
    // must test the result.
    return nullptr;
}

bool CktMarker::HasViewGroupProperty(uint32_t)
{
    return false;
}

uint32_t CktMarker::GetDataModelViewGroupPropertiesArraySize()
{
    return 0;
}
