/*
 * Verifies documents by parsing them with a validating Xerces reader whose handler is the verifier
 * itself. The public methods each turn their input into an input source, directly or through
 * VerifyFromFile, and end in VerifyFromInputSource, which takes a reader, parses and lets go of
 * the reader again. m_failed decides whether the caller gets an exception, m_parsedCleanly whether
 * the reader may be used again.
 */
#include "CktXercesVerifier.h"

#include "CFile.h"
#include "CString.h"
#include "CktCFileInputSource.h"
#include "CktXercesParserConfiguration.h"
#include "CktXercesSchemaCache.h"
#include "CktXercesVerifyingReader.h"
#include "CktXmlContext.h"
#include "CktXmlException.h"
#include "CktXmlMemoryFile.h"
#include "TlXmlConstants.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax/SAXParseException.hpp>

IMPLEMENT_RUNTIME_CLASS(CktXercesVerifier, CktXmlVerifier)

CktXercesVerifier::CktXercesVerifier(CktXmlContext* context) : CktXmlVerifier(context) {}

CktXercesVerifier::~CktXercesVerifier()
{
    FinishVerifying();
}

void CktXercesVerifier::VerifyFromUrl(const CString& url, bool fullChecking)
{
    CString path;
    CFile file;
    if (!CktXercesParserConfiguration::FilePathFromUrl(url, path) || !file.Open(path.GetUTF16Ptr(), CFile::modeRead))
        throw CktXmlException(CString());
    VerifyFromFile(&file, nullptr, fullChecking);
}

void CktXercesVerifier::VerifyFromXmlString(const CString& text, bool fullChecking)
{
    // The parser counts bytes, so the length is doubled: 10 UTF-16 units are 20 bytes. The last
    // argument, false, leaves the buffer with the string, which must stay unchanged until the
    // parse ends.
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.GetUTF16Ptr()),
                                      static_cast<XMLSize_t>(text.GetLength()) * 2, u"xmlString", false);
    // Takes precedence over the encoding the text declares: a text that says UTF-8 is still held
    // as UTF-16 in memory.
    source.setEncoding(CktXercesParserConfiguration::NativeUtf16Encoding());
    VerifyFromInputSource(source, fullChecking);
}

void CktXercesVerifier::VerifyFromFile(CFile* file, const char16_t*, bool fullChecking)
{
    VerifyFromInputSource(CktCFileInputSource(file), fullChecking);
}

void CktXercesVerifier::VerifyFromResource(const CString& resourceName, const char16_t* encoding, bool fullChecking)
{
    CktXmlMemoryFile file;
    LoadResourceIntoXmlMemoryFile(resourceName, CString(XmlResourceType), file);
    // An empty file is taken as a missing resource.
    if (file.GetLength() == 0)
        throw CktXmlException(CString(u"IDR_XML_") + resourceName);
    VerifyFromFile(&file, encoding, fullChecking);
}

void CktXercesVerifier::FinishVerifying()
{
    if (m_pReaderCache != nullptr && m_parsedCleanly)
        m_pReaderCache->ReturnVerifyingReader(m_pReader);
    else
        delete m_pReader;
    // With the pointers cleared, a further call, such as the one from the destructor, finds
    // nothing to return or delete.
    m_pReader = nullptr;
    m_pReaderCache = nullptr;
    m_parsedCleanly = false;
}

void CktXercesVerifier::HandleVerifyingException()
{
    // Cleared first, so that FinishVerifying deletes the reader and does not return it to the
    // cache.
    m_parsedCleanly = false;
    FinishVerifying();
}

void CktXercesVerifier::error(const xercesc::SAXParseException&)
{
    m_failed = true;
}

void CktXercesVerifier::fatalError(const xercesc::SAXParseException&)
{
    m_failed = true;
}

void CktXercesVerifier::startElement(const XMLCh* const uri, const XMLCh* const, const XMLCh* const, const xercesc::Attributes&)
{
    const CString refusal = CktXercesParserConfiguration::NestingRefusal(static_cast<size_t>(m_depth), uri);
    if (!refusal.IsEmpty()) {
        // Set before the parse is stopped, so that the verification counts as failed however the
        // parse then ends.
        m_failed = true;
        CktXercesParserConfiguration::StopParse(refusal);
    }
    ++m_depth;
}

void CktXercesVerifier::endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const)
{
    if (m_depth > 0)
        --m_depth;
}

void CktXercesVerifier::VerifyFromInputSource(const xercesc::InputSource& source, bool fullChecking)
{
    CktXmlSchemaCache* cache = GetContext() != nullptr && GetContext()->GetSandbox() != nullptr ? GetContext()->GetSchemaCache()
                                                                                                 : nullptr;
    auto* xercesCache = dynamic_cast<CktXercesSchemaCache*>(cache);
    FinishVerifying();
    // A reader of the cache is kept for the next verification; only one whose parse ended
    // cleanly goes back, so that no state of a failed parse is carried over.
    m_pReaderCache = xercesCache;
    m_pReader = xercesCache != nullptr ? xercesCache->TakeVerifyingReader() : new CktXercesVerifyingReader(nullptr);
    m_failed = false;
    m_depth = 0;
    try {
        xercesc::SAX2XMLReaderImpl& reader = m_pReader->GetReader();
        CktXercesParserConfiguration::SetValidatingFeatures(reader, fullChecking);
        CktXercesParserConfiguration::ConfigureSafely(reader, cache);
        // Set for every run, as a reader from the cache may come without handlers.
        reader.setErrorHandler(this);
        reader.setContentHandler(this);
        reader.parse(source);
        // Reached only when parse returns; after an exception the flag stays false and the reader
        // is deleted.
        m_parsedCleanly = !m_failed;
    } catch (CktXmlException&) {
        // This exception reaches the caller with its own message; any other one becomes a plain
        // failure with an empty message.
        HandleVerifyingException();
        throw;
    } catch (...) {
        m_failed = true;
    }
    FinishVerifying();
    if (m_failed)
        throw CktXmlException(CString());
}
