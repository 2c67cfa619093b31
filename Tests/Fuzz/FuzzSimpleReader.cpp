/*
 * Feeds the bytes to the simple XML reader through a memory file and reports whether the read
 * ended without an exception. The handler drops everything it is told, so the result depends on
 * the reader alone.
 */
#include "FuzzTargets.h"

#include "CException.h"
#include "CktXmlException.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlServiceFactory.h"
#include "CktXmlSimpleContentHandler.h"
#include "CktXmlSimpleReader.h"
#include "FuzzDocumentSupport.h"

#include <memory>

namespace TlFuzz {
namespace {

class FuzzSimpleHandler : public CktXmlSimpleContentHandler {
public:
    void StartDocument() override {}
    void EndDocument() override {}
    void StartElement(const CktXmlName&, CktXmlSimpleAttributeMap*) override {}
    void EndElement(const CktXmlName&) override {}
    void Characters(const char16_t*) override {}
};

}  // namespace
}  // namespace TlFuzz

bool TlFuzz::ReadSimpleDocument(const uint8_t* data, size_t size)
{
    FuzzHost();
    CktXmlMemoryFile file;
    if (size != 0)
        file.Write(data, static_cast<unsigned>(size));
    // Writing leaves the position behind the last byte; without the rewind the reader would start
    // at the end.
    file.SeekToBegin();
    FuzzSimpleHandler handler;
    std::unique_ptr<CktXmlSimpleReader> reader(CktXmlServiceFactory::Instance()->CreateSimpleReader(&handler));
    try {
        reader->ReadFromFile(&file, CString(), false);
        return true;
    } catch (const CktXmlException&) {
    } catch (CException* exception) {
        // This exception is caught as a pointer, so the catcher must release it.
        exception->Delete();
    }
    return false;
}

#ifdef TL_FUZZER
TL_FUZZ_ENTRY_POINT(TlFuzz::ReadSimpleDocument)
#endif
