#include "CktXmlMarker.h"

#include <new>

IMPLEMENT_CREATABLE_CLASS(CktXmlMarker, CktXmlNode)
DEFINE_XML_FIXED_SIZE_ALLOCATOR(CktXmlMarker, CktXmlMassiveAllocator)

const CktXmlName CktXmlMarker::m_openName;

CktXmlMarker::CktXmlMarker() = default;

CktXmlMarker::CktXmlMarker(const CktXmlName& name, uint8_t maxOccurs, uint8_t minOccurs, const CktXmlSchemaTypeMap* typeMap)
    : m_pParticle(new CktParticle{name, typeMap, 1, maxOccurs, minOccurs})
{
}

CktXmlMarker::~CktXmlMarker()
{
    if (m_pParticle != nullptr && --m_pParticle->m_references == 0)
        delete m_pParticle;
}

void* CktXmlMarker::operator new(size_t size)
{
    if (size != sizeof(CktXmlMarker))
        return ::operator new(size);
    return CktXmlFixedSizeAllocator<CktXmlMarker, CktXmlMassiveAllocator>::Allocate();
}

void CktXmlMarker::operator delete(void* memory, size_t size)
{
    if (size != sizeof(CktXmlMarker)) {
        ::operator delete(memory);
        return;
    }
    CktXmlFixedSizeAllocator<CktXmlMarker, CktXmlMassiveAllocator>::Free(memory);
}

CktXmlMarker* CktXmlMarker::CreateOpen(CktXmlContext* context)
{
    // The class is final: its hooks are called directly.
    CktXmlMarker* marker = new CktXmlMarker();
    marker->SetContext(context);
    marker->OnBeforeInitialize();
    marker->OnBeforeCreate();
    marker->OnAfterCreate();
    marker->OnAfterInitialize();
    return marker;
}

CktXmlMarker* CktXmlMarker::Clone(CktXmlContext* context)
{
    OnBeforeCloneTo();
    CktXmlMarker* copy = new CktXmlMarker();
    if (m_pParticle != nullptr) {
        copy->m_pParticle = m_pParticle;
        ++m_pParticle->m_references;
    }
    copy->SetContext(context);
    copy->OnBeforeInitialize();
    copy->OnBeforeCloneFrom(this);
    copy->OnAfterCloneFrom(this);
    copy->OnAfterInitialize();
    OnAfterCloneTo(copy);
    return copy;
}

void CktXmlMarker::SetMarkerParentElement(CktXmlElement* parent)
{
    ChangeParentElement(this, parent);
}

uint32_t CktXmlMarker::GetNodeTypeFlags() const
{
    return MarkerNodeKind;
}
