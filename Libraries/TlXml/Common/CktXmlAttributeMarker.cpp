/*
 * Takes memory for attribute markers from a fixed-size allocator and falls back to the global heap
 * for any other size. Both operators make the same size test, so a block returns to the allocator
 * it came from.
 */
#include "CktXmlAttributeMarker.h"

#include "CktXmlStrings.h"

IMPLEMENT_RUNTIME_CLASS(CktXmlAttributeMarker, CObject)
DEFINE_XML_FIXED_SIZE_ALLOCATOR(CktXmlAttributeMarker, CktXmlMassiveAllocator)

CktXmlAttributeMarker::CktXmlAttributeMarker(const CString& defaultText, bool required, const CktXmlSchemaTypeMap* typeMap)
    : m_defaultText(CktXmlStrings::Copy(defaultText)), m_required(required), m_pTypeMap(typeMap)
{
}

// The type map is only pointed to and not deleted here, so it must outlive the use of the marker.
CktXmlAttributeMarker::~CktXmlAttributeMarker() = default;

void* CktXmlAttributeMarker::operator new(size_t size)
{
    // A derived class inherits this operator and can ask for a larger size.
    if (size != sizeof(CktXmlAttributeMarker))
        return ::operator new(size);
    return CktXmlFixedSizeAllocator<CktXmlAttributeMarker, CktXmlMassiveAllocator>::Allocate();
}

void CktXmlAttributeMarker::operator delete(void* memory, size_t size)
{
    if (size != sizeof(CktXmlAttributeMarker)) {
        ::operator delete(memory);
        return;
    }
    CktXmlFixedSizeAllocator<CktXmlAttributeMarker, CktXmlMassiveAllocator>::Free(memory);
}
