/*
 * Opens the input bytes as a map archive through the test document storage, passing a fixed
 * password, and returns whether a document came back.
 */
#include "FuzzTargets.h"

#include "FuzzDocumentSupport.h"
#include "FileFormatTestSupport.h"

const char TlFuzz::FuzzPassword[] = "fuzz";

bool TlFuzz::OpenDocumentArchive(const uint8_t* data, size_t size)
{
    return OpenFuzzDocument(data, size, [](CFile* file, CktXmlContext*& context) {
        return TlDataModelTest::CktTestDocumentStorage::OpenArchive(file, FuzzHost(), kDocumentTypeMapArchive,
                                                                    FuzzPassword, context);
    });
}

#ifdef TL_FUZZER
TL_FUZZ_ENTRY_POINT(TlFuzz::OpenDocumentArchive)
#endif
