/*
 * Reads an XML file with the Xerces SAX2 parser and passes its elements and text on to a simple
 * content handler. ReadFromFile has InitReader build a new parser and event handler, runs the
 * parse, and then throws CktXmlException if the event handler has kept a failure.
 */
#include "CktXercesSimpleReader.h"

#include "CString.h"
#include "CktCFileInputSource.h"
#include "CktXercesParserConfiguration.h"
#include "CktXercesSchemaCache.h"
#include "CktXercesSimpleSaxHandler.h"
#include "CktXmlException.h"

#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>

IMPLEMENT_RUNTIME_CLASS(CktXercesSimpleReader, CktXmlService)

CktXercesSimpleReader::CktXercesSimpleReader(CktXmlSimpleContentHandler* handler) : CktXmlSimpleReader(handler) {}

CktXercesSimpleReader::~CktXercesSimpleReader()
{
    // The parser holds a plain pointer to the event handler, so the parser is deleted first.
    delete m_pReader;
    delete m_pEventHandler;
}

void CktXercesSimpleReader::ReadFromFile(CFile* file, const CString& encoding, bool fullChecking)
{
    InitReader(encoding, fullChecking, nullptr);
    CktCFileInputSource source(file);
    if (!encoding.IsEmpty())
        source.setEncoding(encoding.GetUTF16Ptr());
    try {
        m_pReader->parse(source);
    } catch (const xercesc::SAXException& e) {
        // Fail keeps only the first message, so an error the handler has already been told of is
        // not replaced by the exception that ended the parse.
        m_pEventHandler->Fail(e.getMessage());
    } catch (const xercesc::XMLException& e) {
        m_pEventHandler->Fail(e.getMessage());
    } catch (const xercesc::OutOfMemoryException&) {
        m_pEventHandler->Fail(u"out of memory");
    }
    if (m_pEventHandler->HasFailed())
        throw CktXmlException(m_pEventHandler->GetFailure());
}

void CktXercesSimpleReader::InitReader(const CString&, bool fullChecking, CktXmlSchemaCache* cache)
{
    delete m_pReader;
    // Nulled at once: should building the new parser throw, the destructor must not delete the old
    // one a second time.
    m_pReader = nullptr;
    auto* xercesCache = dynamic_cast<CktXercesSchemaCache*>(cache);
    m_pReader = new xercesc::SAX2XMLReaderImpl(xercesc::XMLPlatformUtils::fgMemoryManager,
                                               xercesCache != nullptr ? xercesCache->GetGrammarPool() : nullptr);
    CktXercesParserConfiguration::SetValidatingFeatures(*m_pReader, fullChecking);
    CktXercesParserConfiguration::ConfigureSafely(*m_pReader, cache);
    delete m_pEventHandler;
    m_pEventHandler = new CktXercesSimpleSaxHandler(m_pContentHandler, m_reportsElementEnds);
    m_pReader->setContentHandler(m_pEventHandler);
    m_pReader->setErrorHandler(m_pEventHandler);
}
