// Compiles the schemas every document shares, as the program does on its first open, and
// writes them as the compiled set the program loads instead. The resources are read from
// $TL_RESOURCES_DIR.
//   TlSchemaSetWriter <set.xsdset>
#include "CException.h"
#include "CFile.h"
#include "CString.h"
#include "CktDataModelContextBuilder.h"
#include "CktXmlContext.h"
#include "CktXmlDomain.h"
#include "CktXmlException.h"
#include "CktXmlSchemaCache.h"
#include "CktXmlServiceFactory.h"

#include <cstdio>
#include <memory>

namespace TlSchemaSetWriter {

// Compiles the base schemas, never loading a set written before.
class Builder : public CktDataModelContextBuilder {
public:
    Builder() : CktDataModelContextBuilder(nullptr) {}
    CString GetCompiledSchemaSetName() override { return CString(); }
};

bool Write(const char* path)
{
    CktXmlServiceFactory::Startup();
    CktXmlDomain domain;
    domain.Startup();
    Builder builder;
    bool written = false;
    {
        std::unique_ptr<CktXmlContext> context(domain.CreateContext(nullptr, &builder));
        CFile file;
        if (file.Open(CString(path).GetUTF16Ptr(), CFile::modeCreate | CFile::modeWrite)) {
            written = context->GetSchemaCache()->WriteCompiledSchemaSet(&file);
            file.Close();
        }
    }
    domain.Shutdown();
    CktXmlServiceFactory::Shutdown();
    return written;
}

}  // namespace TlSchemaSetWriter

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: TlSchemaSetWriter <set.xsdset>\n");
        return 2;
    }
    bool written = false;
    try {
        written = TlSchemaSetWriter::Write(argv[1]);
    } catch (const CktXmlException&) {
        written = false;
    } catch (CException* e) {
        e->Delete();
        written = false;
    }
    if (!written) {
        std::remove(argv[1]);
        std::fprintf(stderr, "TlSchemaSetWriter: the schemas could not be compiled into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
