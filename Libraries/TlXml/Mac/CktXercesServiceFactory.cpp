#include "CktXercesServiceFactory.h"

#include "CktBinCFileOutputStream.h"
#include "CktXercesPreReader.h"
#include "CktXercesReader.h"
#include "CktXercesSchemaCache.h"
#include "CktXercesSimpleReader.h"
#include "CktXercesSimpleWriter.h"
#include "CktXercesVerifier.h"
#include "CktXercesWriter.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlService.h"
#include "TlSmallBlockAllocator.h"

#include <xercesc/framework/MemoryManager.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/datatype/AnyURIDatatypeValidator.hpp>

#include <memory>
#include <new>

namespace {

// The parser's memory, most of it small blocks (the schema grammar it keeps for the process, the
// names and values of a parse), from the small-block arenas instead of the heap page by page.
class CktXercesMemoryManager final : public xercesc::MemoryManager {
public:
    xercesc::MemoryManager* getExceptionMemoryManager() override { return this; }
    // Runs out of memory as the library's own manager does.
    void* allocate(XMLSize_t size) override
    {
        try {
            return TlSmallBlockAllocator::Allocate(size);
        } catch (const std::bad_alloc&) {
            throw xercesc::OutOfMemoryException();
        }
    }
    void deallocate(void* p) override { TlSmallBlockAllocator::Free(p); }
};

CktXercesMemoryManager g_xercesMemory;

}  // namespace

CktXercesServiceFactory::CktXercesServiceFactory()
{
    try {
        xercesc::XMLPlatformUtils::Initialize(xercesc::XMLUni::fgXercescDefaultLocale, nullptr, nullptr, &g_xercesMemory);
    } catch (const xercesc::XMLException&) {
        // The library reports its own failure on first use.
    }
}

CktXercesServiceFactory::~CktXercesServiceFactory()
{
    xercesc::XMLPlatformUtils::Terminate();
}

CktXmlSchemaCache* CktXercesServiceFactory::CreateSchemaCache()
{
    return new CktXercesSchemaCache();
}

CktXmlReader* CktXercesServiceFactory::CreateReader(CktXmlContext* context, CObject* object)
{
    return new CktXercesReader(context, object);
}

CktXmlWriter* CktXercesServiceFactory::CreateWriter(CktXmlContext* context, CObject* object)
{
    return new CktXercesWriter(context, object);
}

CktXmlPreReader* CktXercesServiceFactory::CreatePreReader(CktXmlContext* context)
{
    return new CktXercesPreReader(context);
}

CktXmlSimpleReader* CktXercesServiceFactory::CreateSimpleReader(CktXmlSimpleContentHandler* handler)
{
    return new CktXercesSimpleReader(handler);
}

CktXmlSimpleWriter* CktXercesServiceFactory::CreateSimpleWriter(const char16_t* namespaceUri)
{
    return new CktXercesSimpleWriter(namespaceUri);
}

CktXmlVerifier* CktXercesServiceFactory::CreateVerifier(CktXmlContext* context)
{
    return new CktXercesVerifier(context);
}

bool CktXercesServiceFactory::IsValidAnyUri(const char16_t* text)
{
    // The validator the schema validation of a read uses for the type.
    try {
        xercesc::AnyURIDatatypeValidator validator;
        validator.validate(text != nullptr ? text : u"", nullptr, xercesc::XMLPlatformUtils::fgMemoryManager);
        return true;
    } catch (const xercesc::XMLException&) {
        return false;
    }
}

CktXmlMemoryFile* CktXercesServiceFactory::CreateMemoryFile(const char16_t*, const xercesc::InputSource& source,
                                                            CktXmlContext*, xercesc::XMLGrammarPool*)
{
    auto file = std::make_unique<CktXmlMemoryFile>(CktXmlService::MemoryFileInitialSize, CktXmlService::MemoryFileGrowSize);
    std::unique_ptr<xercesc::BinInputStream> stream(source.makeStream());
    if (stream != nullptr) {
        CktBinCFileOutputStream output(file.get());
        XMLByte chunk[4096];
        for (XMLSize_t read; (read = stream->readBytes(chunk, sizeof(chunk))) != 0;)
            output.writeBytes(chunk, read);
    }
    // Schema texts are kept for the process: no spare room behind them.
    file->FitToLength();
    return file.release();
}
