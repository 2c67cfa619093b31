// The caller's allocator for the blocks the block codec hands out.
#pragma once

class CktZipCompdecAllocator {
public:
    virtual ~CktZipCompdecAllocator() = default;
    // A block of size bytes, or null. The caller keeps ownership of what it hands out.
    virtual void* Allocate(unsigned int size) = 0;
};
