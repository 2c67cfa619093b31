/*
 * Turns an XML document from a file, a string or a resource into an element tree by running a
 * Xerces SAX2 parse whose events reach a handler and come back from there into the reader. The
 * string and resource entries fill a memory file and end in ReadFromFile, which runs StartReading,
 * ParseFromInputSource and FinishReading in that order. While an element's content is captured as
 * a fragment, a second handler takes the parser's callbacks, and FinishReadingFragment gives them
 * back to the first. Attribute names resolved against an element's declaration maps are remembered
 * until the next StartReading.
 */
#include "CktXercesReader.h"

#include "CException.h"
#include "CFile.h"
#include "CktCFileFormatTarget.h"
#include "CktCFileInputSource.h"
#include "CktXercesDeclaringReader.h"
#include "CktXercesFragmentSaxHandler.h"
#include "CktXercesParserConfiguration.h"
#include "CktXercesReaderGrammarPool.h"
#include "CktXercesSaxHandler.h"
#include "CktXercesSchemaCache.h"
#include "CktXmlContext.h"
#include "CktXmlElement.h"
#include "CktXmlException.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlReadingContext.h"
#include "CktXmlStringBuffer.h"
#include "CktXmlStrings.h"
#include "TlXmlConstants.h"

#include <xercesc/framework/XMLFormatter.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

namespace {

// A null message becomes an empty string, so Copy is called only with a real text.
CString CktXercesReaderMessage(const XMLCh* message)
{
    return message != nullptr ? CktXmlStrings::Copy(message) : CString();
}

}  // namespace

CktXercesReader::CktXercesReader(CktXmlContext* context, CObject* readingContextObject)
    : CktXmlReader(context, readingContextObject)
{
}

CktXercesReader::~CktXercesReader()
{
    // A read broken off by an exception leaves open elements and maybe a capture.
    CloseOpenElements();
    // FinishReading sets the root to null when it hands the tree out, so a root still held here
    // was never returned to a caller.
    DeleteRootElement();
    DeleteFragmentCapture();
    // The SAX reader was given the grammar pool's address, so it goes before the pool;
    // CreateReader deletes them in the same order.
    delete m_pReader;
    delete m_pGrammarPool;
    delete m_pHandler;
}

CktXmlElement* CktXercesReader::ReadFromFile(CFile* file, const CString& encoding, bool fullSchemaChecking)
{
    CktXmlElement* root = nullptr;
    try {
        StartReading(encoding, fullSchemaChecking);
        CktCFileInputSource source(file);
        // With an empty encoding nothing is set, and Xerces works the encoding out from the
        // document's first bytes and its declaration. An encoding set on the source takes
        // precedence over the declaration.
        if (!encoding.IsEmpty())
            source.setEncoding(encoding.GetUTF16Ptr());
        // The result is not looked at, because it is true after a caught failure as well;
        // FailIfErrors below deals with what went wrong.
        ParseFromInputSource(source);
        CloseOpenElements();
        root = FinishReading();
    } catch (const CktXmlException& e) {
        HandleReadingException(e.GetMessage());
    } catch (CException* e) {
        // By the MFC convention an exception thrown by pointer is released by whoever catches it,
        // through Delete.
        e->Delete();
        HandleReadingException(CString(u"The document could not be read."));
    }
    // Null means that an exception left the block above or that the document started no element.
    // In the first case the part of the tree already built is still in the reader, and taking it
    // out here hands it to FailIfErrors; in the second the result is null again.
    if (root == nullptr) {
        CloseOpenElements();
        root = FinishReading();
    }
    FailIfErrors(root);
    return root;
}

CktXmlElement* CktXercesReader::ReadFromXmlString(const CString& text, bool fullSchemaChecking)
{
    if (text.IsEmpty())
        throw CktXmlException(text);
    // Counted in bytes, two for each UTF-16 unit and none for a terminator: a text of 5 units
    // gives 10.
    const unsigned length = static_cast<unsigned>(text.GetLength()) * 2;
    CktXmlMemoryFile file(length, 1024);
    file.Write(text.GetUTF16Ptr(), length);
    // Writing leaves the position at the end of the text, while the read has to begin at its first
    // unit.
    file.SeekToBegin();
    // The units in this host's byte order, whatever the text's declaration says.
    return ReadFromFile(&file, CString(CktXercesParserConfiguration::NativeUtf16Encoding()), fullSchemaChecking);
}

CktXmlElement* CktXercesReader::ReadFromResource(const CString& resourceName, const CString& encoding,
                                                 bool fullSchemaChecking)
{
    CktXmlMemoryFile file;
    LoadResourceIntoXmlMemoryFile(resourceName, CString(XmlResourceType), file);
    if (file.GetLength() == 0)
        throw CktXmlException(CString(u"IDR_XML_") + resourceName);
    return ReadFromFile(&file, encoding, fullSchemaChecking);
}

void CktXercesReader::ReadAttributes(CktXmlReadingContext* context, CktXmlSaxAttributes* attributes, bool& ok)
{
    // The direct path needs the main handler's own attribute object with a parser list behind it.
    // Any other list, or a call before there is a handler, goes through the base class.
    if (m_pHandler == nullptr || attributes != m_pHandler->GetAttributes() || m_pHandler->GetAttributes()->GetAttributes() == nullptr) {
        CktXmlReader::ReadAttributes(context, attributes, ok);
        return;
    }
    ok = true;
    const xercesc::Attributes& list = *m_pHandler->GetAttributes()->GetAttributes();
    const XMLSize_t count = list.getLength();
    CktXmlElement* element = context->GetElement();
    // Makes room in one step: with 2 attributes in the map and 3 in the list it asks for 5. The
    // count includes the ones skipped below, so it is an upper bound. For a single attribute there
    // is no repeated growth to save.
    if (element != nullptr && count > 1)
        static_cast<CktXmlElementInternal*>(element)->GetAttributeMap().Reserve(element->GetAttributeMap().GetCount() + count);
    // The maps the element resolves its attribute names in, asked once for all its attributes.
    const bool declares = element != nullptr && element->HasAttributeMarkers();
    const CktXmlAttributeNameMap* names = declares ? element->GetAttributeNames() : nullptr;
    const CktXmlAttributeMarkerMap* markers = declares ? element->GetAttributeMarkers() : nullptr;
    for (XMLSize_t i = 0; i < count; ++i) {
        const XMLCh* localName = list.getLocalName(i);
        if (localName == nullptr || *localName == 0)
            continue;
        const XMLCh* namespaceUri = list.getURI(i);
        // The parser's own zero-terminated texts go through as they are.
        const XMLCh* value = list.getValue(i);
        if (value == nullptr)
            value = u"";
        // Attributes of the schema instance namespace steer the reading and are not added to the
        // context as attributes. The continue covers the whole namespace, so a name other than
        // these four is dropped without touching ok.
        if (namespaceUri != nullptr && xercesc::XMLString::equals(namespaceUri, XmlSchemaInstanceNamespaceUri)) {
            if (xercesc::XMLString::equals(localName, XmlTypeAttributeName))
                context->SetVirtualValue(value);
            else if (xercesc::XMLString::equals(localName, XmlNilAttributeName))
                context->SetNilValue(value);
            else if (xercesc::XMLString::equals(localName, XmlSchemaLocationAttributeName))
                ReadSchemaLocationAttribute(context, value, ok);
            else if (xercesc::XMLString::equals(localName, XmlNoNamespaceSchemaLocationAttributeName))
                ReadNoNamespaceSchemaLocationAttribute(context, value, ok);
            continue;
        }
        const CktXmlName name = m_pHandler->GetNameCache().Name(namespaceUri, localName);
        const auto length = static_cast<uint32_t>(xercesc::XMLString::stringLen(value));
        if (declares) {
            // The element itself is not part of the key, so different elements that return the
            // same two maps share one remembered answer.
            const CktResolvedAttributeKey key{names, markers, name.GetNamespaceIndex(), name.GetLocalIndex()};
            // Taken as a copy, because the returned reference points into a slot that a later name
            // may overwrite.
            const CktResolvedAttribute resolved = ResolveAttribute(element, key, name);
            context->AddResolvedAttribute(resolved.name, resolved.typeMap, value, length);
        } else {
            context->AddAttribute(name, value, length);
        }
    }
}

// Looks in three places, cheapest first: the small array of recent names, the hash table of the
// whole read, and last the element's own FindSchemaAttribute. An answer from the last two is put
// into the recent array on the way out.
const CktXercesReader::CktResolvedAttribute& CktXercesReader::ResolveAttribute(CktXmlElement* element,
                                                                              const CktResolvedAttributeKey& key,
                                                                              const CktXmlName& name)
{
    // The top bits of the hash choose the slot. With a 64-bit size_t and 6 bits the shift is 64 -
    // 6 = 58, which leaves an index from 0 to 63 for the 64 slots. The hash multiplies the name
    // indices by a large constant, which carries them into these top bits.
    CktRecentResolvedAttribute& recent =
        m_recentResolvedAttributes[CktResolvedAttributeHash()(key) >> (sizeof(size_t) * 8 - RecentResolvedAttributeBits)];
    if (recent.key == key)
        return recent.value;
    auto found = m_resolvedAttributes.find(key);
    // The lookup starts from the plain name and a null type map. If FindSchemaAttribute changes
    // neither, exactly that is remembered, so a name without a declaration is not searched for
    // again in this read either.
    if (found == m_resolvedAttributes.end()) {
        CktResolvedAttribute value{name, nullptr};
        element->FindSchemaAttribute(value.name, value.typeMap);
        found = m_resolvedAttributes.emplace(key, value).first;
    }
    // Whatever shared the slot is replaced, but it stays in m_resolvedAttributes and can be copied
    // back from there.
    recent.key = key;
    recent.value = found->second;
    return recent.value;
}

void CktXercesReader::StartReadingFragment(const CString& encoding, CFile* fragmentFile)
{
    // A formatter costs a transcoder and a 16 KB buffer: one serves every fragment of the read
    // in its encoding (each write names its escapes, so no state passes between fragments).
    if (m_pFragmentFormatter == nullptr || m_fragmentEncoding != encoding) {
        // This also deletes a leftover fragment handler, which was given the formatter that is
        // about to go.
        DeleteFragmentCapture();
        m_pFragmentTarget = new CktCFileFormatTarget(nullptr);
        // UnRep_CharRef makes a character that the encoding cannot represent come out as a numeric
        // character reference, so the fragment keeps it even in a narrow encoding.
        m_pFragmentFormatter = new xercesc::XMLFormatter(encoding.GetUTF16Ptr(), m_pFragmentTarget,
                                                         xercesc::XMLFormatter::NoEscapes,
                                                         xercesc::XMLFormatter::UnRep_CharRef,
                                                         xercesc::XMLPlatformUtils::fgMemoryManager);
        m_fragmentEncoding = encoding;
    }
    m_pFragmentTarget->SetFile(fragmentFile);
    // The fragment handler receives the formatter when it is constructed, so the formatter must be
    // in place by now.
    CreateFragmentReaderContentHandler();
    ConnectFragmentReaderContentHandler();
    SetReadingFragment(true);
}

void CktXercesReader::FinishReadingFragment()
{
    bool failed = false;
    if (m_pFragmentTarget != nullptr) {
        // Flushed before HasFailed is asked, so that a failure in the last write counts too. The
        // file is let go before the failure is reported, so the target, which lives on for the
        // next fragment, does not keep its address.
        m_pFragmentTarget->flush();
        failed = m_pFragmentTarget->HasFailed();
        m_pFragmentTarget->SetFile(nullptr);
    }
    if (failed)
        HandleReadingException(CString(u"The content of an element could not be kept."));
    // The parser must point at the main handler again before the fragment handler is deleted, or
    // its next event would go to a deleted object.
    ConnectReaderContentHandler();
    // Called from the fragment handler's own end-element callback, which touches nothing of
    // itself after the reader returns.
    delete m_pFragmentHandler;
    m_pFragmentHandler = nullptr;
    SetReadingFragment(false);
}

void CktXercesReader::OnEndElement(const CktXmlName& name, bool& ok)
{
    // During a capture only the fragment handler reports an end: that of the element that
    // keeps the fragment, whose start the main handler still counts as open.
    const bool captured = IsReadingFragment();
    // The base class may finish the capture in this call, after which IsReadingFragment would no
    // longer tell that there was one; that is why the flag was read beforehand.
    CktXmlReader::OnEndElement(name, ok);
    // The main handler never saw this end tag. Without the call its stacks would stay one entry
    // too high, and the parent's end would be reported with this element's name.
    if (captured && m_pHandler != nullptr)
        m_pHandler->EndCapturedElement();
}

void CktXercesReader::StartReading(const CString& encoding, bool fullSchemaChecking)
{
    // The keys contain addresses of maps, which say nothing reliable once those maps are gone, so
    // both caches start each read empty.
    m_resolvedAttributes.clear();
    for (CktRecentResolvedAttribute& recent : m_recentResolvedAttributes)
        recent = CktRecentResolvedAttribute();
    // The parser comes first because the handler's constructor is given it, and connecting needs
    // both. Without a context there is no schema cache to draw on.
    CreateReader(encoding, fullSchemaChecking, m_pContext != nullptr ? m_pContext->GetSchemaCache() : nullptr);
    CreateReaderContentHandler();
    ConnectReaderContentHandler();
}

// Passes the root to the caller and forgets it, so a second call returns null until another tree
// has been started.
CktXmlElement* CktXercesReader::FinishReading()
{
    CktXmlElement* root = GetRootElement();
    SetRootElement(nullptr);
    return root;
}

void CktXercesReader::CreateReader(const CString&, bool fullSchemaChecking, CktXmlSchemaCache* schemaCache)
{
    // Each pointer is nulled right after its delete, so that if an allocation below throws, the
    // destructor does not delete the same object twice.
    delete m_pReader;
    m_pReader = nullptr;
    delete m_pGrammarPool;
    m_pGrammarPool = nullptr;
    // The cast gives null for a missing cache and for one of another kind. The pool wrapper then
    // stays null, and the parser runs without shared grammars.
    auto* xercesCache = dynamic_cast<CktXercesSchemaCache*>(schemaCache);
    if (xercesCache != nullptr && xercesCache->GetGrammarPool() != nullptr)
        m_pGrammarPool = new CktXercesReaderGrammarPool(xercesCache->GetGrammarPool());
    m_pReader = new CktXercesDeclaringReader(xercesc::XMLPlatformUtils::fgMemoryManager, m_pGrammarPool);
    CktXercesParserConfiguration::SetValidatingFeatures(*m_pReader, fullSchemaChecking);
    // Set after SetValidatingFeatures, so that false holds whatever that call chose.
    m_pReader->setFeature(xercesc::XMLUni::fgXercesDynamic, false);
    CktXercesParserConfiguration::ConfigureSafely(*m_pReader, schemaCache);
}

bool CktXercesReader::ParseFromInputSource(const xercesc::InputSource& source)
{
    // Once the parse has unwound, the parser's locator no longer answers: forget it first.
    auto fail = [this](const CString& message) {
        SetDocumentLocator(nullptr);
        HandleReadingException(message);
    };
    // The clauses run from special to general: SAXParseException derives from SAXException and
    // would never be reached behind it. OutOfMemoryException is not an XMLException in Xerces and
    // needs a clause of its own.
    try {
        m_pReader->parse(source);
    } catch (const xercesc::OutOfMemoryException&) {
        fail(CString(u"The document is too large to be read."));
    } catch (const xercesc::XMLException& e) {
        fail(CktXercesReaderMessage(e.getMessage()));
    } catch (const xercesc::SAXParseException& e) {
        fail(CktXercesReaderMessage(e.getMessage()));
    } catch (const xercesc::SAXException& e) {
        fail(CktXercesReaderMessage(e.getMessage()));
    } catch (const CktXmlException& e) {
        fail(e.GetMessage());
    } catch (CException* e) {
        e->Delete();
        fail(CString(u"The document could not be read."));
    } catch (...) {
        fail(CString(u"The document could not be read."));
    }
    return true;
}

void CktXercesReader::CreateReaderContentHandler()
{
    delete m_pHandler;
    // CreateReader is virtual and the member has the base type, so the cast may give null; the
    // handler then works without started declarations and types.
    m_pHandler = new CktXercesSaxHandler(this, dynamic_cast<CktXercesDeclaringReader*>(m_pReader));
}

void CktXercesReader::ConnectReaderContentHandler()
{
    if (m_pReader == nullptr)
        return;
    m_pReader->setContentHandler(m_pHandler);
    m_pReader->setLexicalHandler(m_pHandler);
    m_pReader->setErrorHandler(m_pHandler);
}

void CktXercesReader::CreateFragmentReaderContentHandler()
{
    delete m_pFragmentHandler;
    m_pFragmentHandler = new CktXercesFragmentSaxHandler(this, m_pFragmentFormatter);
    if (m_pHandler != nullptr)
        m_pFragmentHandler->SetOuterDepth(m_pHandler->GetDepth());
}

// All three roles move together, so during a capture the main handler receives no elements, text,
// comments or errors.
void CktXercesReader::ConnectFragmentReaderContentHandler()
{
    if (m_pReader == nullptr)
        return;
    m_pReader->setContentHandler(m_pFragmentHandler);
    m_pReader->setLexicalHandler(m_pFragmentHandler);
    m_pReader->setErrorHandler(m_pFragmentHandler);
}

void CktXercesReader::DeleteFragmentCapture()
{
    // The formatter writes to the target and therefore goes first. The null pointers make a second
    // call harmless and tell StartReadingFragment to build a new pair.
    delete m_pFragmentFormatter;
    m_pFragmentFormatter = nullptr;
    delete m_pFragmentTarget;
    m_pFragmentTarget = nullptr;
    delete m_pFragmentHandler;
    m_pFragmentHandler = nullptr;
}
