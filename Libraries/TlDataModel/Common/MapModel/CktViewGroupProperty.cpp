/*
 * Keeps the view index in an attribute and owns one cache object for the view. SetViewCacheObject,
 * OnBeforeDelete and the destructor all get rid of that object through DropViewCacheObject, which
 * clears the pointer, so running it more than once deletes nothing twice. Whenever a held object
 * is dropped or released, the host is told of a change.
 */
#include "CktViewGroupProperty.h"

#include "CktDataModelHost.h"
#include "CktXmlOwnAttributeValue.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

namespace {

// The group's index attribute when it is one of the unsigned-int class (a plain one of the name
// holds no index); the group holds it with no attribute object.
using CktViewIndexValue = CktXmlOwnAttributeValue<uint32_t, CktXmlUnsignedIntAttribute>;

}  // namespace

IMPLEMENT_XML_ABSTRACT_COMPLEX_CLASS(CktViewGroupProperty, ThoughtLoomApplicationNamespaceUri, ViewGroupTypeName)

const CktXmlName& CktViewGroupProperty::ViewIndexAttributeXmlName()
{
    // Built on the first call and then shared, so reading, writing and the core attribute test all
    // use the same name.
    static const CktXmlName name =
        CktViewIndexValue::Hold(CktXmlName{CString(ThoughtLoomApplicationNamespaceUri), CString(ViewIndexAttributeName)});
    return name;
}

CktViewGroupProperty::CktViewGroupProperty() = default;

CktViewGroupProperty::~CktViewGroupProperty()
{
    DropViewCacheObject();
}

void CktViewGroupProperty::SetViewCacheObject(CObject* cacheObject)
{
    // Without this test, setting the object already held would delete it and then keep the dead
    // pointer.
    if (cacheObject == m_pViewCacheObject)
        return;
    // Null is a valid argument and just empties the group. Going from none to an object notes no
    // change, while replacing one does, through this call.
    DropViewCacheObject();
    m_pViewCacheObject = cacheObject;
}

CObject* CktViewGroupProperty::ReleaseViewCacheObject()
{
    CObject* cacheObject = m_pViewCacheObject;
    if (cacheObject != nullptr) {
        // The pointer is cleared so that a later drop cannot delete what the caller now owns.
        m_pViewCacheObject = nullptr;
        CktDataModelHost::NoteObjectChange();
    }
    return cacheObject;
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
    return CktViewIndexValue::Get(*this, ViewIndexAttributeXmlName());
}

// Without a typed declaration of the name the group keeps no index.
void CktViewGroupProperty::SetArrayIndex(uint32_t index)
{
    CktViewIndexValue::Set(*this, ViewIndexAttributeXmlName(), index);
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
    // The index name is tested here first, and any other name is left to the base class.
    return name == ViewIndexAttributeXmlName() || CktDataModelGroupProperty::IsCoreAttributeName(name);
}

void CktViewGroupProperty::OnBeforeDelete()
{
    // The cache object goes before the base class does its part; the destructor then finds none,
    // unless another was set in between.
    DropViewCacheObject();
    CktDataModelGroupProperty::OnBeforeDelete();
}

void CktViewGroupProperty::OnBeforeFree()
{
    CktDataModelGroupProperty::OnBeforeFree();
}
