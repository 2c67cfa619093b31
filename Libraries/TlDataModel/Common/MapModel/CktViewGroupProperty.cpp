#include "CktViewGroupProperty.h"

#include "CktDataModelHost.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_ABSTRACT_COMPLEX_CLASS(CktViewGroupProperty, ThoughtLoomApplicationNamespaceUri, ViewGroupTypeName)

BEGIN_XML_DIRECT_NODES(CktViewGroupProperty)
    XML_DIRECT_NODE(m_viewIndex, ThoughtLoomApplicationNamespaceUri, ViewIndexAttributeName)
END_XML_DIRECT_NODES()

CktViewGroupProperty::CktViewGroupProperty() = default;

CktViewGroupProperty::~CktViewGroupProperty()
{
    DropViewCacheObject();
}

void CktViewGroupProperty::SetViewCacheObject(CObject* cacheObject)
{
    if (cacheObject == m_pViewCacheObject)
        return;
    DropViewCacheObject();
    m_pViewCacheObject = cacheObject;
}

void CktViewGroupProperty::DropViewCacheObject()
{
    if (m_pViewCacheObject == nullptr)
        return;
    delete m_pViewCacheObject;
    m_pViewCacheObject = nullptr;
    CktDataModelHost::NoteObjectChange();
}

uint32_t CktViewGroupProperty::GetArrayIndex() const
{
    return m_viewIndex.IsNull() ? 0 : m_viewIndex.GetValue();
}

void CktViewGroupProperty::SetArrayIndex(uint32_t index)
{
    m_viewIndex.SetValue(index);
}

bool CktViewGroupProperty::IsEmpty()
{
    return false;
}

bool CktViewGroupProperty::IsDirtyPropagatedToObject()
{
    return false;
}

bool CktViewGroupProperty::IsCoreAttributeName(const CktXmlName& name)
{
    return name == m_viewIndex.GetName() || CktDataModelGroupProperty::IsCoreAttributeName(name);
}

void CktViewGroupProperty::OnBeforeDelete()
{
    DropViewCacheObject();
    CktDataModelGroupProperty::OnBeforeDelete();
}

void CktViewGroupProperty::OnBeforeFree()
{
    CktDataModelGroupProperty::OnBeforeFree();
}
