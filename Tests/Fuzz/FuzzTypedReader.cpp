/*
 * Passes the bytes to the shared fuzz helper with a callback that opens the file raw against the
 * fuzz host.
 */
#include "FuzzTargets.h"

#include "FuzzDocumentSupport.h"
#include "FileFormatTestSupport.h"

bool TlFuzz::ReadTypedDocument(const uint8_t* data, size_t size)
{
    return OpenFuzzDocument(data, size, [](CFile* file, CktXmlContext*& context) {
        return TlDataModelTest::CktTestDocumentStorage::OpenRaw(file, FuzzHost(), context);
    });
}

#ifdef TL_FUZZER
TL_FUZZ_ENTRY_POINT(TlFuzz::ReadTypedDocument)
#endif
