#include "CktXmlMassiveAllocator.h"

#include <cstdlib>

void* CktXmlMassiveAllocator::AllocateBlock(size_t bytes)
{
    return std::malloc(bytes);
}

void CktXmlMassiveAllocator::FreeBlock(void* block)
{
    std::free(block);
}
