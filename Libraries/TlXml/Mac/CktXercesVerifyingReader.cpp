/*
 * Pairs a Xerces SAX2 reader with a memory manager that reuses large blocks from one parse to the
 * next. Each block starts with its size, and the parser is given the address behind that header;
 * deallocate steps back over it to find the block again.
 */
#include "CktXercesVerifyingReader.h"

#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <cstddef>

namespace {

// The size prefix keeps the block behind it aligned for any type.
constexpr size_t VerifyingReaderBlockHeader = alignof(std::max_align_t);

// Takes the start of the block, not the address the parser was given.
XMLSize_t VerifyingReaderBlockSize(void* block)
{
    return *static_cast<XMLSize_t*>(block);
}

}  // namespace

CktXercesVerifyingReader::CktXercesVerifyingReader(xercesc::XMLGrammarPool* pool)
    : m_pGrammarPool(pool), m_memory(std::make_unique<BlockKeepingMemory>())
{
    m_reader = std::make_unique<xercesc::SAX2XMLReaderImpl>(m_memory.get(), pool);
}

CktXercesVerifyingReader::~CktXercesVerifyingReader() = default;

void CktXercesVerifyingReader::ClearHandlers()
{
    m_reader->setContentHandler(nullptr);
    m_reader->setErrorHandler(nullptr);
    m_reader->setLexicalHandler(nullptr);
    m_reader->setDeclarationHandler(nullptr);
    m_reader->setDTDHandler(nullptr);
    m_reader->setEntityResolver(nullptr);
    m_reader->setXMLEntityResolver(nullptr);
}

CktXercesVerifyingReader::BlockKeepingMemory::~BlockKeepingMemory()
{
    for (void* block : m_kept) {
        if (block != nullptr)
            xercesc::XMLPlatformUtils::fgMemoryManager->deallocate(block);
    }
}

xercesc::MemoryManager* CktXercesVerifyingReader::BlockKeepingMemory::getExceptionMemoryManager()
{
    // An exception can outlive this reader, so its memory comes from the library's manager.
    return xercesc::XMLPlatformUtils::fgMemoryManager;
}

void* CktXercesVerifyingReader::BlockKeepingMemory::allocate(XMLSize_t size)
{
    void* block = nullptr;
    if (size >= KeptBlockSize) {
        for (void*& kept : m_kept) {
            // Only an exact match is reused, so the size in the header stays right: a request for
            // 100 KB does not take a kept block of 160 KB.
            if (kept != nullptr && VerifyingReaderBlockSize(kept) == size) {
                block = kept;
                kept = nullptr;
                break;
            }
        }
    }
    if (block == nullptr) {
        // Keeps the sum from wrapping: with a 16-byte header the largest size would come out as
        // 15.
        if (size > static_cast<XMLSize_t>(-1) - VerifyingReaderBlockHeader)
            throw xercesc::OutOfMemoryException();
        block = xercesc::XMLPlatformUtils::fgMemoryManager->allocate(size + VerifyingReaderBlockHeader);
        *static_cast<XMLSize_t*>(block) = size;
    }
    return static_cast<char*>(block) + VerifyingReaderBlockHeader;
}

void CktXercesVerifyingReader::BlockKeepingMemory::deallocate(void* p)
{
    if (p == nullptr)
        return;
    void* block = static_cast<char*>(p) - VerifyingReaderBlockHeader;
    const XMLSize_t size = VerifyingReaderBlockSize(block);
    // A freed block of 160 KB takes an empty slot; one of 600 KB, or any block when the slots are
    // full, goes back to the heap.
    if (size >= KeptBlockSize && size <= KeptBlockSizeLimit) {
        for (void*& kept : m_kept) {
            if (kept == nullptr) {
                kept = block;
                return;
            }
        }
    }
    xercesc::XMLPlatformUtils::fgMemoryManager->deallocate(block);
}
