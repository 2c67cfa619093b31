#include "FuzzDocumentSupport.h"

#include "CException.h"
#include "CMemFile.h"
#include "CktCryptoException.h"
#include "CktXmlContext.h"
#include "CktXmlElement.h"
#include "CktXmlException.h"
#include "CktZipException.h"
#include "FileFormatTestSupport.h"
#include "SharedXmlDomain.h"

#include <cstdlib>
#include <memory>
#include <vector>

CktDataModelHost* TlFuzz::FuzzHost()
{
    static CktDataModelHost* host = [] {
        TlDataModelTest::FileFormatDomain();
        // A fuzzer runs no test environment: at exit the shared XML service (the schema set and
        // the markers of its types) is taken down as a test program's environment does, so that
        // the leak checker meets only what the inputs left. A test program has done it already.
        std::atexit([] {
            if (TestSupport::SharedXmlDomainSlot() != nullptr)
                TestSupport::SharedXmlServiceEnvironment().TearDown();
        });
        return new TlDataModelTest::CktFileFormatHost();
    }();
    return host;
}

bool TlFuzz::OpenFuzzDocument(const uint8_t* data, size_t size,
                              const std::function<CktXmlElement*(CFile*, CktXmlContext*&)>& open)
{
    FuzzHost();
    std::vector<unsigned char> copy(data, data + size);
    CMemFile file(copy.empty() ? nullptr : copy.data(), static_cast<unsigned>(copy.size()), 0);
    CktXmlContext* context = nullptr;
    bool opened = false;
    try {
        if (CktXmlElement* root = open(&file, context)) {
            opened = true;
            root->Delete();
        }
    } catch (const CktXmlException&) {
    } catch (const CktZipException&) {
    } catch (const CktCryptoException&) {
    } catch (CException* exception) {
        exception->Delete();
    }
    delete context;
    // The deleted nodes of some classes wait in pools that only this domain's collector purges:
    // given back after every input, as the file-format tests do, no input meets the nodes of
    // another and none is left at exit.
    TlDataModelTest::FreeFileFormatNodeMemory();
    return opened;
}
