// The simple reader of the parser.
#pragma once

#include "CktXmlSimpleReader.h"

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class SAX2XMLReaderImpl;
XERCES_CPP_NAMESPACE_END

class CktXercesSimpleSaxHandler;
class CktXmlSchemaCache;

class CktXercesSimpleReader : public CktXmlSimpleReader {
    DECLARE_RUNTIME_CLASS(CktXercesSimpleReader)
public:
    explicit CktXercesSimpleReader(CktXmlSimpleContentHandler* handler);
    ~CktXercesSimpleReader() override;
    CktXercesSimpleReader(const CktXercesSimpleReader&) = delete;
    CktXercesSimpleReader& operator=(const CktXercesSimpleReader&) = delete;

    // The encoding, when not empty, overrides what the file declares.
    void ReadFromFile(CFile* file, const CString& encoding, bool fullChecking) override;
    // A new parser reader (on the cache's grammar pool when there is a cache) and event handler.
    virtual void InitReader(const CString& encoding, bool fullChecking, CktXmlSchemaCache* cache);

private:
    CktXercesSimpleSaxHandler* m_pEventHandler = nullptr;
    xercesc::SAX2XMLReaderImpl* m_pReader = nullptr;
};
