/*
 * Turns the events below one captured element back into XML text. Prefix mappings are only
 * collected until the start tag that follows writes them, adds the declarations its names still
 * need, and records each in m_bindings with its depth, so that the matching end tag can drop them.
 * m_depth counts the open elements inside the fragment; an end tag arriving at depth 0 belongs to
 * the capturing element and goes to the reader. All text passes through Write, with the escaping
 * its caller chooses.
 */
#include "CktXercesFragmentSaxHandler.h"

#include "CString.h"
#include "CktXmlName.h"
#include "CktXercesParserConfiguration.h"
#include "CktXmlReader.h"
#include "TlXmlConstants.h"

#include <xercesc/framework/XMLFormatter.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/util/XMLString.hpp>

namespace {

// Null becomes an empty string, because constructing a std::u16string from a null pointer is
// undefined.
std::u16string CktXercesFragmentText(const XMLCh* text)
{
    return text != nullptr ? std::u16string(text) : std::u16string();
}

CString CktXercesFragmentMessage(const xercesc::SAXParseException& exception)
{
    return exception.getMessage() != nullptr ? CString(exception.getMessage()) : CString();
}

}  // namespace

CktXercesFragmentSaxHandler::CktXercesFragmentSaxHandler(CktXmlReader* reader, xercesc::XMLFormatter* formatter)
    : m_pReader(reader), m_pFormatter(formatter)
{
}

CktXercesFragmentSaxHandler::CktXercesFragmentSaxHandler(CktXmlReader* reader, CFile* file)
    : m_pReader(reader), m_pFormatter(nullptr), m_pFile(file)
{
}

CktXercesFragmentSaxHandler::~CktXercesFragmentSaxHandler() = default;

void CktXercesFragmentSaxHandler::startElement(const XMLCh* const uri, const XMLCh* const, const XMLCh* const qname,
                                               const xercesc::Attributes& attributes)
{
    // The level counts from the document's root at 0: with 3 elements open outside and m_depth at
    // 1, the new element stands at level 4. The check comes before the depth or the text changes,
    // and FailNestingTooDeep never returns.
    const CString refusal = CktXercesParserConfiguration::NestingRefusal(m_outerDepth + static_cast<size_t>(m_depth), uri);
    if (!refusal.IsEmpty())
        CktXercesParserConfiguration::FailNestingTooDeep(m_pReader, refusal);
    ++m_depth;
    m_empty = false;
    m_afterEndTag = false;
    Write(u"<", 1, xercesc::XMLFormatter::NoEscapes);
    Write(qname, xercesc::XMLString::stringLen(qname), xercesc::XMLFormatter::NoEscapes);
    // What the document declared here, then what the names here need beyond it.
    for (Binding& binding : m_pending) {
        // The element's depth is known only now, after the increment. These declarations go in
        // before DeclareFor runs, so that it finds them and does not write the same xmlns
        // attribute twice on one tag, which would not be well-formed.
        binding.depth = m_depth;
        WriteDeclaration(binding.prefix, binding.uri);
        m_bindings.push_back(binding);
    }
    m_pending.clear();
    DeclareFor(qname, uri, true);
    const XMLSize_t count = attributes.getLength();
    for (XMLSize_t i = 0; i < count; ++i)
        DeclareFor(attributes.getQName(i), attributes.getURI(i), false);
    for (XMLSize_t i = 0; i < count; ++i) {
        const XMLCh* name = attributes.getQName(i);
        if (name == nullptr || *name == 0)
            name = attributes.getLocalName(i);
        const XMLCh* value = attributes.getValue(i);
        Write(u" ", 1, xercesc::XMLFormatter::NoEscapes);
        Write(name, xercesc::XMLString::stringLen(name), xercesc::XMLFormatter::NoEscapes);
        Write(u"=\"", 2, xercesc::XMLFormatter::NoEscapes);
        // AttrEscapes also replaces double quotes, so a quote within the value cannot end the
        // attribute early.
        Write(value, xercesc::XMLString::stringLen(value), xercesc::XMLFormatter::AttrEscapes);
        Write(u"\"", 1, xercesc::XMLFormatter::NoEscapes);
    }
    Write(u">", 1, xercesc::XMLFormatter::NoEscapes);
}

void CktXercesFragmentSaxHandler::endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname)
{
    if (m_depth > 0) {
        --m_depth;
        Write(u"</", 2, xercesc::XMLFormatter::NoEscapes);
        Write(qname, xercesc::XMLString::stringLen(qname), xercesc::XMLFormatter::NoEscapes);
        Write(u">\r\n", 3, xercesc::XMLFormatter::NoEscapes);
        // Drops what the closed element declared. Closing an element at depth 2 leaves m_depth at
        // 1 and removes the bindings of depth 2, so a later sibling that uses the same prefix
        // declares it again.
        while (!m_bindings.empty() && m_bindings.back().depth > m_depth)
            m_bindings.pop_back();
        m_afterEndTag = true;
        return;
    }
    // The end of the element that keeps the fragment. The reader deletes this handler while
    // it ends the capture: nothing here is touched after the call.
    CktXmlReaderInternal* reader = m_pReader;
    if (reader == nullptr)
        return;
    if (m_empty)
        reader->OnEmptyFragment();
    bool ok = true;
    reader->OnEndElement(CktXmlName(uri != nullptr ? CString(uri) : CString(), CString(localname)), ok);
}

void CktXercesFragmentSaxHandler::characters(const XMLCh* const chars, const XMLSize_t length)
{
    size_t start = 0;
    // The end tag has already written CR LF, so for a line feed and two spaces after it only the
    // spaces are written. Just one line feed is dropped; a second one is content and stays.
    if (m_afterEndTag && length != 0 && chars[0] == u'\n')
        start = 1;
    m_afterEndTag = false;
    if (start < length)
        Write(chars + start, length - start, xercesc::XMLFormatter::CharEscapes);
}

void CktXercesFragmentSaxHandler::startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri)
{
    // The parser reports a mapping before the start tag it belongs to, so the depth 0 is a
    // placeholder that startElement replaces.
    m_pending.push_back(Binding{CktXercesFragmentText(prefix), CktXercesFragmentText(uri), 0});
}

void CktXercesFragmentSaxHandler::warning(const xercesc::SAXParseException& exception)
{
    if (m_pReader != nullptr)
        m_pReader->OnIgnorableWarning(0, CktXercesFragmentMessage(exception), nullptr);
}

void CktXercesFragmentSaxHandler::error(const xercesc::SAXParseException& exception)
{
    if (m_pReader != nullptr)
        m_pReader->OnError(0, CktXercesFragmentMessage(exception), nullptr);
}

void CktXercesFragmentSaxHandler::fatalError(const xercesc::SAXParseException& exception)
{
    if (m_pReader != nullptr)
        m_pReader->OnFatalError(0, CktXercesFragmentMessage(exception), nullptr);
}

bool CktXercesFragmentSaxHandler::FindBinding(const std::u16string& prefix, std::u16string& uri) const
{
    // Searches from the newest binding back, so that a prefix declared again by an inner element
    // hides the outer meaning until that element closes.
    for (auto at = m_bindings.rbegin(); at != m_bindings.rend(); ++at) {
        if (at->prefix == prefix) {
            uri = at->uri;
            return true;
        }
    }
    return false;
}

void CktXercesFragmentSaxHandler::DeclareFor(const XMLCh* qname, const XMLCh* uri, bool isElement)
{
    if (qname == nullptr)
        return;
    const std::u16string name(qname);
    const size_t colon = name.find(u':');
    const std::u16string prefix = colon == std::u16string::npos ? std::u16string() : name.substr(0, colon);
    const std::u16string namespaceUri = CktXercesFragmentText(uri);
    // An attribute without prefix is in no namespace wherever it stands; xml and xmlns are
    // bound by XML itself.
    if ((!isElement && prefix.empty()) || prefix == u"xml" || prefix == u"xmlns")
        return;
    std::u16string bound;
    const bool found = FindBinding(prefix, bound);
    // A bound prefix needs nothing more if it already means this namespace. An unbound prefix
    // without a namespace is left alone, since a prefix cannot be bound to an empty name. An
    // unprefixed element of no namespace still gets xmlns="" when nothing is bound, so that it
    // does not fall into a default namespace where the text is pasted; its children then find that
    // binding.
    if (found ? bound == namespaceUri : (namespaceUri.empty() && !prefix.empty()))
        return;
    Binding binding{prefix, namespaceUri, m_depth};
    WriteDeclaration(binding.prefix, binding.uri);
    m_bindings.push_back(binding);
}

void CktXercesFragmentSaxHandler::WriteDeclaration(const std::u16string& prefix, const std::u16string& uri)
{
    Write(u" xmlns", 6, xercesc::XMLFormatter::NoEscapes);
    if (!prefix.empty()) {
        Write(u":", 1, xercesc::XMLFormatter::NoEscapes);
        Write(prefix.data(), prefix.size(), xercesc::XMLFormatter::NoEscapes);
    }
    Write(u"=\"", 2, xercesc::XMLFormatter::NoEscapes);
    Write(uri.data(), uri.size(), xercesc::XMLFormatter::AttrEscapes);
    Write(u"\"", 1, xercesc::XMLFormatter::NoEscapes);
}

// An empty text is skipped, so an empty namespace leaves nothing between the quotes of its
// declaration. The escapes travel as an int because the header only forward-declares the
// formatter.
void CktXercesFragmentSaxHandler::Write(const XMLCh* text, size_t length, int escapes)
{
    if (m_pFormatter == nullptr || text == nullptr || length == 0)
        return;
    m_pFormatter->formatBuf(text, length, static_cast<xercesc::XMLFormatter::EscapeFlags>(escapes));
}
