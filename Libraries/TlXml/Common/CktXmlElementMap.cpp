/*
 * Takes map objects from the small-block allocator and reads their context from a held element.
 */
#include "CktXmlElementMap.h"

#include "CktXmlElement.h"
#include "TlSmallBlockAllocator.h"

void* CktXmlElementMap::operator new(size_t size)
{
    return TlSmallBlockAllocator::Allocate(size);
}

void CktXmlElementMap::operator delete(void* memory)
{
    TlSmallBlockAllocator::Free(memory);
}

CktXmlContext* CktXmlElementMap::GetContext() const
{
    POSITION position = GetHeadPosition();
    // An empty map has a null head position, so GetAt is not reached.
    return position != nullptr ? GetAt(position)->m_value->GetContext() : nullptr;
}
