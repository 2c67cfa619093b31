/*
 * Holds the limits and settings the parsers of this layer share, along with helpers for paths,
 * encoding names and messages. ConfigureSafely installs the entity guard, the expansion limit and
 * the resolver on a reader before it parses. Handlers then ask NestingRefusal at each start tag
 * and, on a refusal, end the parse through FailNestingTooDeep. Such stops travel as a SAXException
 * thrown by StopParse through the parser to whoever started the parse.
 */
#include "CktXercesParserConfiguration.h"

#include "CString.h"
#include "CktXercesEntityResolver.h"
#include "CktXercesSchemaCache.h"
#include "CktXmlReaderInternal.h"
#include "TlXmlConstants.h"

#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax2/DeclHandler.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <string>

namespace {

// Ends a parse at an entity declared with a long text: a few references to it would
// otherwise make text far beyond the document's size.
class CktXercesEntityTextGuard : public xercesc::DeclHandler {
public:
    // The interface requires these overrides; only internal entities carry a text to measure.
    void elementDecl(const XMLCh* const, const XMLCh* const) override {}
    void attributeDecl(const XMLCh* const, const XMLCh* const, const XMLCh* const, const XMLCh* const,
                       const XMLCh* const) override {}
    void internalEntityDecl(const XMLCh* const, const XMLCh* const value) override
    {
        // A text of exactly 1024 characters passes, and one of 1025 ends the parse at the
        // declaration, before any reference to it can be expanded.
        if (value != nullptr && xercesc::XMLString::stringLen(value) > CktXercesParserConfiguration::EntityTextLimit)
            CktXercesParserConfiguration::StopParse(CString(
                ("An entity of the document has more than " + std::to_string(CktXercesParserConfiguration::EntityTextLimit) +
                 " characters.")
                    .c_str()));
    }
    void externalEntityDecl(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {}
};

}  // namespace

void CktXercesParserConfiguration::ConfigureSafely(xercesc::SAX2XMLReaderImpl& reader, CktXmlSchemaCache* cache)
{
    // Readers keep plain pointers to these two, so they are static and outlive every reader. They
    // are shared by all readers and hold settings rather than anything about a single parse.
    static CktXercesEntityTextGuard entityTextGuard;
    static xercesc::SecurityManager securityManager;
    securityManager.setEntityExpansionLimit(EntityExpansionLimit);

    // The cast gives null for a null cache and for a cache of another kind alike; both get the
    // bundle-only resolver.
    auto* xercesCache = dynamic_cast<CktXercesSchemaCache*>(cache);
    CktXercesEntityResolver* resolver =
        xercesCache != nullptr ? xercesCache->GetEntityResolver() : &CktXercesEntityResolver::BundleOnly();
    reader.setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
    reader.setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
    reader.setXMLEntityResolver(resolver);
    reader.setProperty(xercesc::XMLUni::fgXercesSecurityManager, &securityManager);
    reader.setDeclarationHandler(&entityTextGuard);
    // Going on after a fatal error would go on expanding past the limit.
    reader.setExitOnFirstFatalError(true);
}

void CktXercesParserConfiguration::SetValidatingFeatures(xercesc::SAX2XMLReaderImpl& reader, bool fullChecking)
{
    reader.setFeature(xercesc::XMLUni::fgSAX2CoreValidation, true);
    // Dynamic validation refines the validation feature above and has no effect without it, so
    // both are set.
    reader.setFeature(xercesc::XMLUni::fgXercesDynamic, true);
    reader.setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, true);
    reader.setFeature(xercesc::XMLUni::fgXercesSchema, true);
    reader.setFeature(xercesc::XMLUni::fgXercesSchemaFullChecking, fullChecking);
    reader.setFeature(xercesc::XMLUni::fgSAX2CoreNameSpacePrefixes, false);
    reader.setFeature(xercesc::XMLUni::fgXercesUseCachedGrammarInParse, true);
}

const XMLCh* CktXercesParserConfiguration::NativeUtf16Encoding()
{
    const char16_t probe = 1;
    // The value 1 has its low byte first in memory on a little-endian host. Naming the byte order
    // outright means the text needs no byte order mark.
    const bool littleEndian = *reinterpret_cast<const unsigned char*>(&probe) == 1;
    return littleEndian ? xercesc::XMLUni::fgUTF16LEncodingString : xercesc::XMLUni::fgUTF16BEncodingString;
}

bool CktXercesParserConfiguration::FilePathFromUrl(const CString& url, CString& path)
{
    const std::string text = url.GetUTF8();
    std::string rest;
    if (text.rfind("file://", 0) == 0) {
        rest = text.substr(7);
        if (rest.rfind("localhost/", 0) == 0)
            rest = rest.substr(9);
    } else if (!text.empty() && text[0] == '/') {
        // A plain path is taken as it stands, so a "%20" in it remains three literal characters.
        path = url;
        return true;
    } else {
        return false;
    }
    if (rest.empty() || rest[0] != '/')
        return false;
    std::string decoded;
    for (size_t i = 0; i < rest.size(); ++i) {
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        };
        // A percent sign without two hex digits after it is kept as an ordinary character. "%41"
        // gives 4 * 16 + 1 = 65, the letter A.
        if (rest[i] == '%' && i + 2 < rest.size() && hex(rest[i + 1]) >= 0 && hex(rest[i + 2]) >= 0) {
            const char byte = static_cast<char>(hex(rest[i + 1]) * 16 + hex(rest[i + 2]));
            // A zero byte would end the string early when the path is built from c_str(): "/a%00b"
            // would name "/a".
            if (byte == 0)
                return false;
            decoded += byte;
            i += 2;
        } else {
            decoded += rest[i];
        }
    }
    path = CString(decoded.c_str());
    return true;
}

CString CktXercesParserConfiguration::NestingTooDeepMessage()
{
    return XmlNestingTooDeepMessage();
}

CString CktXercesParserConfiguration::NestingRefusal(size_t depth, const XMLCh* uri)
{
    if (depth >= XmlMaximumNestingDepth)
        return NestingTooDeepMessage();
    // Level 14 is still allowed and level 15 refused. The message says 15 levels because the root
    // counts as level 0.
    if (depth > DeepestLevelOfNoNamespace && (uri == nullptr || *uri == 0))
        return CString(("Elements of no namespace are nested more than " + std::to_string(DeepestLevelOfNoNamespace + 1) +
                        " levels deep.")
                           .c_str());
    return CString();
}

CString CktXercesParserConfiguration::LocatedMessage(const xercesc::Locator* locator, const CString& message)
{
    if (locator == nullptr || locator->getLineNumber() == 0)
        return message;
    return CString(("Line " + std::to_string(locator->getLineNumber()) + ", column " +
                    std::to_string(locator->getColumnNumber()) + ": ")
                       .c_str()) +
           message;
}

void CktXercesParserConfiguration::StopParse(const CString& message)
{
    throw xercesc::SAXException(message.GetUTF16Ptr());
}

void CktXercesParserConfiguration::FailNestingTooDeep(CktXmlReaderInternal* reader, const CString& message)
{
    // The report comes first, while the parser still stands at the offending element. StopParse
    // then ends the parse even if there is no reader or the reader's handler returns.
    if (reader != nullptr)
        reader->OnFatalError(0, message, nullptr);
    StopParse(message);
}
