/*
 * Finds the name of a document's root element without reading the rest. The three entry points
 * wrap a URL, a string or a file as an input source for ParseFromInputSource, which steps the
 * parser until startElement stores the name and clears m_goOn. The object is its own content and
 * error handler, so one instance serves one parse at a time.
 */
#include "CktXercesPreReader.h"

#include "CFile.h"
#include "CFileException.h"
#include "CString.h"
#include "CktCFileInputSource.h"
#include "CktXercesParserConfiguration.h"
#include "CktXmlException.h"
#include "CktXmlStrings.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <memory>

CktXercesPreReader::CktXercesPreReader(CktXmlContext* context) : CktXmlPreReader(context) {}

CktXercesPreReader::~CktXercesPreReader() = default;

CktXmlName CktXercesPreReader::PreReadFromUrl(const CString& url)
{
    CString path;
    // A URL that is not local and a file that does not open both give the empty name; only a
    // failure while parsing throws.
    if (!CktXercesParserConfiguration::FilePathFromUrl(url, path))
        return CktXmlName();
    CFile file;
    if (!file.Open(path.GetUTF16Ptr(), CFile::modeRead))
        return CktXmlName();
    return PreReadFromFile(&file, CString());
}

CktXmlName CktXercesPreReader::PreReadFromXmlString(const CString& text)
{
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.GetUTF16Ptr()),
                                      static_cast<XMLSize_t>(text.GetLength()) * 2, u"xmlString", false);
    // Overrides whatever encoding the text declares for itself: a string that says UTF-8 is still
    // held in UTF-16 units.
    source.setEncoding(CktXercesParserConfiguration::NativeUtf16Encoding());
    ParseFromInputSource(source);
    return m_rootName;
}

CktXmlName CktXercesPreReader::PreReadFromFile(CFile* file, const CString&)
{
    ParseFromInputSource(CktCFileInputSource(file));
    return m_rootName;
}

bool CktXercesPreReader::ParseFromInputSource(const xercesc::InputSource& source)
{
    // Both members are reset, so that an instance can be used again and never returns the root
    // name of an earlier document.
    m_goOn = true;
    m_rootName = CktXmlName();
    std::unique_ptr<xercesc::SAX2XMLReaderImpl> reader(new xercesc::SAX2XMLReaderImpl());
    // Not validating, the parser does not ask for an external document type at all.
    reader->setFeature(xercesc::XMLUni::fgSAX2CoreValidation, false);
    CktXercesParserConfiguration::ConfigureSafely(*reader, nullptr);
    reader->setContentHandler(this);
    reader->setErrorHandler(this);
    bool first = false;
    CString failure;
    try {
        xercesc::XMLPScanToken token;
        first = reader->parseFirst(source, token);
        if (first) {
            // m_goOn is tested first, so no further piece is scanned once the root's start tag was
            // seen.
            while (m_goOn && reader->parseNext(token)) {
            }
            // The scan is usually left before the document's end, so the parser has to be told to
            // drop its progressive state.
            reader->parseReset(token);
        }
        return first;
    } catch (const xercesc::SAXException& e) {
        failure = CktXmlStrings::Copy(e.getMessage());
    } catch (const xercesc::XMLException& e) {
        failure = CktXmlStrings::Copy(e.getMessage());
    } catch (const xercesc::OutOfMemoryException&) {
        failure = CString(u"out of memory");
    } catch (CktXmlException&) {
        // Must stand before the catch-all, which would swallow this exception and replace it with
        // one that has an empty message.
        throw;
    } catch (...) {
        // The parser's own error codes carry no message.
    }
    throw CktXmlException(failure);
}

void CktXercesPreReader::startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const,
                                      const xercesc::Attributes&)
{
    m_rootName = CktXmlName(uri != nullptr ? CString(uri) : CString(), localname != nullptr ? CString(localname) : CString());
    m_goOn = false;
}

void CktXercesPreReader::fatalError(const xercesc::SAXParseException& exc)
{
    // Unwinds through the parser into the SAXException handler of ParseFromInputSource, since
    // SAXParseException derives from it, and reaches the caller as a CktXmlException.
    throw exc;
}
