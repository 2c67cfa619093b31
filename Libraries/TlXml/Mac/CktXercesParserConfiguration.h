// How every parser of the layer is set up for outside input, and the small rules that go with
// it. No external DTD, no external entity and no schema fetched by URL, ever.
#pragma once

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class Locator;
class SAX2XMLReaderImpl;
XERCES_CPP_NAMESPACE_END

class CString;
class CktXmlReaderInternal;
class CktXmlSchemaCache;

class CktXercesParserConfiguration {
public:
    // The most entity references one document may expand.
    static constexpr XMLSize_t EntityExpansionLimit = 10000;
    // The longest replacement text an entity of a document type may declare: with the
    // expansion limit, a document cannot make more than about ten million characters.
    static constexpr XMLSize_t EntityTextLimit = 1024;

    // Every reader is given this before it parses: external DTDs are not loaded (a document
    // type is validated against its internal part alone), the parser's own entity resolution
    // is off, the entity resolver of the cache's sandbox (or the bundle-only one without a
    // cache) serves schemas, entity expansion is limited, and an entity declared with a longer
    // text than EntityTextLimit ends the parse. The parse ends at the first fatal error (the
    // expansion limit is one); given last, this overrides a reader's own setting of that.
    static void ConfigureSafely(xercesc::SAX2XMLReaderImpl& reader, CktXmlSchemaCache* cache);
    // Validation as far as a grammar is known (dynamic), with namespaces and schemas, cached
    // grammars used, namespace declarations not among the attributes.
    static void SetValidatingFeatures(xercesc::SAX2XMLReaderImpl& reader, bool fullChecking);
    // The encoding name of UTF-16 in the host's byte order: the bytes of a string's code units.
    static const XMLCh* NativeUtf16Encoding();
    // The path of a "file:" URL on this host (or of an absolute path); false for anything else.
    static bool FilePathFromUrl(const CString& url, CString& path);

    // What a reader reports for elements nested deeper than XmlMaximumNestingDepth.
    static CString NestingTooDeepMessage();
    // The deepest level (the root at 0) an element of no namespace may stand at. The schema
    // scanner keeps a state per level that it grows, doubling it once, only at elements of a
    // namespace: elements of none deeper than its first 16 levels could make it write past that
    // state at the next element of one.
    static constexpr size_t DeepestLevelOfNoNamespace = 14;
    // Empty when an element of the namespace may start at the depth (the root at 0); else what
    // the reader reports.
    static CString NestingRefusal(size_t depth, const XMLCh* uri);
    // "Line L, column C: " and the message, the place taken from the locator when it has one.
    static CString LocatedMessage(const xercesc::Locator* locator, const CString& message);
    // Ends a parse from inside a handler: the parser unwinds with a SAXException.
    [[noreturn]] static void StopParse(const CString& message);
    // Reports the nesting error to the typed reader (at the parser's current place) and ends
    // the parse.
    [[noreturn]] static void FailNestingTooDeep(CktXmlReaderInternal* reader, const CString& message);
};
