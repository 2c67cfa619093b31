// A validating SAX reader over a grammar pool, kept by the schema cache from one verification to
// the next. Its memory manager keeps the large blocks a parse frees (the input buffers the
// scanner makes for every document, about 160 KB) for the next parse instead of handing them
// back to the heap each time.
#pragma once

#include <xercesc/framework/MemoryManager.hpp>

#include <memory>

XERCES_CPP_NAMESPACE_BEGIN
class SAX2XMLReaderImpl;
class XMLGrammarPool;
XERCES_CPP_NAMESPACE_END

class CktXercesVerifyingReader {
public:
    explicit CktXercesVerifyingReader(xercesc::XMLGrammarPool* pool);
    ~CktXercesVerifyingReader();
    CktXercesVerifyingReader(const CktXercesVerifyingReader&) = delete;
    CktXercesVerifyingReader& operator=(const CktXercesVerifyingReader&) = delete;

    xercesc::SAX2XMLReaderImpl& GetReader() const { return *m_reader; }
    xercesc::XMLGrammarPool* GetGrammarPool() const { return m_pGrammarPool; }
    // The cache's count of shutdowns when the reader was taken from it.
    unsigned GetGeneration() const { return m_generation; }
    void SetGeneration(unsigned generation) { m_generation = generation; }
    // Drops the handlers of the last user, so that a kept reader points at nothing gone.
    void ClearHandlers();

    // Blocks of a size in this range are kept when freed; a larger one (a buffer grown for one
    // large document) goes back to the heap.
    static constexpr XMLSize_t KeptBlockSize = 64 * 1024;
    static constexpr XMLSize_t KeptBlockSizeLimit = 512 * 1024;

private:
    // Takes its blocks from the library's manager, each with its size in front; the large ones
    // freed wait for a request of their size.
    class BlockKeepingMemory : public xercesc::MemoryManager {
    public:
        ~BlockKeepingMemory() override;
        xercesc::MemoryManager* getExceptionMemoryManager() override;
        void* allocate(XMLSize_t size) override;
        void deallocate(void* p) override;

    private:
        static constexpr int KeptBlockCount = 4;
        void* m_kept[KeptBlockCount] = {};
    };

    xercesc::XMLGrammarPool* m_pGrammarPool;
    unsigned m_generation = 0;
    // Declared before the reader: the reader frees into it when deleted.
    std::unique_ptr<BlockKeepingMemory> m_memory;
    std::unique_ptr<xercesc::SAX2XMLReaderImpl> m_reader;
};
