// The service factory of the Xerces-C back end: it initialises the parser library when it is
// made and terminates it when it goes.
#pragma once

#include "CktXmlServiceFactory.h"

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class InputSource;
class XMLGrammarPool;
XERCES_CPP_NAMESPACE_END

class CktXmlMemoryFile;

class CktXercesServiceFactory : public CktXmlServiceFactory {
public:
    CktXercesServiceFactory();
    ~CktXercesServiceFactory() override;

    CktXmlSchemaCache* CreateSchemaCache() override;
    CktXmlReader* CreateReader(CktXmlContext* context, CObject* object) override;
    CktXmlWriter* CreateWriter(CktXmlContext* context, CObject* object) override;
    CktXmlPreReader* CreatePreReader(CktXmlContext* context) override;
    CktXmlSimpleReader* CreateSimpleReader(CktXmlSimpleContentHandler* handler) override;
    CktXmlSimpleWriter* CreateSimpleWriter(const char16_t* namespaceUri) override;
    CktXmlVerifier* CreateVerifier(CktXmlContext* context) override;
    bool IsValidAnyUri(const char16_t* text) override;

    // A new memory file holding the whole byte stream of the source (empty when the source
    // has no stream), positioned at its start. The errors of the stream and of the file pass
    // to the caller. The encoding, context and pool are not used.
    static CktXmlMemoryFile* CreateMemoryFile(const char16_t* encoding, const xercesc::InputSource& source,
                                              CktXmlContext* context, xercesc::XMLGrammarPool* pool);
};
