/*
 * Stores a baseline's id and index as attributes and gives each new baseline an id of its own. The
 * index is merely kept here, so whoever manages the list has to supply it. InitializeBaselineId
 * replaces the generated id when a known one must be used.
 */
#include "CktDataModelBaseline.h"

#include "CktUniqueIdAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktDataModelBaseline, ThoughtLoomCoreNamespaceUri, BaselineTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktDataModelBaseline, ThoughtLoomCoreNamespaceUri, BaselineElementName)

BEGIN_XML_DIRECT_NODES(CktDataModelBaseline)
    XML_DIRECT_NODE(m_baselineId, ThoughtLoomCoreNamespaceUri, BidAttributeName)
    XML_DIRECT_NODE(m_index, ThoughtLoomCoreNamespaceUri, IndexAttributeName)
END_XML_DIRECT_NODES()

CktDataModelBaseline::CktDataModelBaseline() = default;

CktDataModelBaseline::~CktDataModelBaseline() = default;

uint32_t CktDataModelBaseline::GetArrayIndex() const
{
    return m_index.GetValue();
}

void CktDataModelBaseline::SetArrayIndex(uint32_t index)
{
    m_index.SetValue(index);
}

void CktDataModelBaseline::InitializeBaselineId(const CktId& id)
{
    m_baselineId.SetValue(id);
}

void CktDataModelBaseline::OnAfterCreate()
{
    CktXmlTypedComplexElement::OnAfterCreate();
    // This overwrites whatever id is there, so a caller with its own id must call
    // InitializeBaselineId after creation, not before.
    CktId id;
    id.MakeUnique();
    m_baselineId.SetValue(id);
}
