// The fixed-size allocator of one class T: one static state per class, defined in T's source
// with DEFINE_XML_FIXED_SIZE_ALLOCATOR, and used by T's operator new and operator delete.
#pragma once

#include "CktXmlFixedSizeAllocatorBase.h"

template <class T, class BlockAllocator>
class CktXmlFixedSizeAllocator : public CktXmlFixedSizeAllocatorBase {
public:
    static void* Allocate() { return CktXmlFixedSizeAllocatorBase::Allocate(m_state); }
    static void Free(void* memory) { CktXmlFixedSizeAllocatorBase::Free(m_state, memory); }
    static CktState& GetState() { return m_state; }

private:
    static CktState m_state;
};

#define DEFINE_XML_FIXED_SIZE_ALLOCATOR(ClassName, BlockAllocator)                                       \
    template <>                                                                                         \
    CktXmlFixedSizeAllocatorBase::CktState CktXmlFixedSizeAllocator<ClassName, BlockAllocator>::m_state( \
        sizeof(ClassName), &BlockAllocator::AllocateBlock, &BlockAllocator::FreeBlock);

// Declares, in T's header, the state that DEFINE_XML_FIXED_SIZE_ALLOCATOR defines.
#define DECLARE_XML_FIXED_SIZE_ALLOCATOR(ClassName, BlockAllocator) \
    template <>                                                     \
    CktXmlFixedSizeAllocatorBase::CktState CktXmlFixedSizeAllocator<ClassName, BlockAllocator>::m_state;
