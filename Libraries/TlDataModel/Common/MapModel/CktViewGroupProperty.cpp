#include "CktViewGroupProperty.h"

#include "CktDataModelHost.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_ABSTRACT_COMPLEX_CLASS(CktViewGroupProperty, ThoughtLoomApplicationNamespaceUri, ViewGroupTypeName)

const CktXmlName& CktViewGroupProperty::ViewIndexAttributeXmlName()
{
    static const CktXmlName name{CString(ThoughtLoomApplicationNamespaceUri), CString(ViewIndexAttributeName)};
    return name;
}

namespace {

// The group's index attribute when it is one of the unsigned-int class (a plain one of the name
// holds no index).
CktXmlUnsignedIntAttribute* AsViewIndex(CktXmlAttribute* attribute)
{
    return attribute != nullptr && attribute->IsKindOf(CktXmlUnsignedIntAttribute::GetThisClass())
               ? static_cast<CktXmlUnsignedIntAttribute*>(attribute)
               : nullptr;
}

}  // namespace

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
    CktXmlAttribute* attribute = nullptr;
    GetAttributeMap().Lookup(ViewIndexAttributeXmlName(), attribute);
    CktXmlUnsignedIntAttribute* index = AsViewIndex(attribute);
    return index != nullptr ? *static_cast<const uint32_t*>(index->GetValue()) : 0;
}

void CktViewGroupProperty::SetArrayIndex(uint32_t index)
{
    CktXmlAttribute* attribute = nullptr;
    GetAttributeMap().Lookup(ViewIndexAttributeXmlName(), attribute);
    if (attribute == nullptr) {
        attribute = AddAttribute(ViewIndexAttributeXmlName());
        // Without a typed declaration of the name the group keeps no index: the plain
        // attribute made for this call goes again.
        if (attribute != nullptr && AsViewIndex(attribute) == nullptr) {
            attribute->Delete();
            return;
        }
    }
    CktXmlUnsignedIntAttribute* typed = AsViewIndex(attribute);
    if (typed == nullptr)
        return;
    if (!typed->GetText().IsEmpty())
        typed->ClearText();
    *static_cast<uint32_t*>(typed->GetValue()) = index;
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
    return name == ViewIndexAttributeXmlName() || CktDataModelGroupProperty::IsCoreAttributeName(name);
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
