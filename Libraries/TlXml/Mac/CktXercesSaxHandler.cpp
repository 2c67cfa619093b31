/*
 * Passes the parser's SAX events on to the reader and adds to each start tag the schema type that
 * validation found. Two stacks, m_started and m_openNames, grow and shrink together, so that an
 * end is reported with the name its start was given. Names and type maps are remembered by
 * declaration address, and the type maps are dropped when the parser reports a changed schema
 * model. Without a reader the callbacks do nothing.
 */
#include "CktXercesSaxHandler.h"

#include "CString.h"
#include "CktXercesDeclaringReader.h"
#include "CktXercesNativeSchemaType.h"
#include "CktXercesParserConfiguration.h"
#include "CktXercesSaxLocator.h"
#include "CktXercesSchemaElement.h"
#include "CktXmlReader.h"
#include "TlXmlConstants.h"

#include <xercesc/sax/SAXParseException.hpp>

#include <cstdint>
#include <string>

namespace {

CString CktXercesSaxHandlerText(const XMLCh* text)
{
    return text != nullptr ? CString(text) : CString();
}

}  // namespace

CktXercesSaxHandler::CktXercesSaxHandler(CktXmlReader* reader, CktXercesDeclaringReader* parser)
    : m_pReader(reader), m_pParser(parser)
{
}

CktXercesSaxHandler::~CktXercesSaxHandler() = default;

void CktXercesSaxHandler::startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const,
                                       const xercesc::Attributes& attributes)
{
    if (m_pReader == nullptr)
        return;
    // Asked before the push, so the size is the number of open ancestors: 0 for the root, 1 for
    // its children. An empty answer lets the element through.
    const CString refusal = CktXercesParserConfiguration::NestingRefusal(m_started.size(), uri);
    if (!refusal.IsEmpty())
        CktXercesParserConfiguration::FailNestingTooDeep(m_pReader, refusal);
    // Marked started first: the element may start a capture that takes the following events away.
    m_started.push_back(true);
    // An empty placeholder that ProcessStartedElement fills in. It is pushed here so that both
    // stacks have the same height before the reader is called.
    m_openNames.push_back(CktXmlName());
    // Has to precede ProcessStartedElement, which hands m_attributes to the reader.
    CacheAttributes(attributes);
    ProcessStartedElement(localname, uri);
}

void CktXercesSaxHandler::endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const)
{
    if (m_pReader == nullptr || m_started.empty())
        return;
    const bool started = m_started.back();
    // Copied, because the pop below destroys the entry. Both stacks are already down to the parent
    // when the reader is told.
    const CktXmlName name = m_openNames.back();
    m_started.pop_back();
    m_openNames.pop_back();
    // An element that never reached the reader has no context there to end.
    if (!started)
        return;
    bool ok = true;
    m_pReader->OnEndElement(name, ok);
}

void CktXercesSaxHandler::characters(const XMLCh* const chars, const XMLSize_t length)
{
    if (m_pReader == nullptr)
        return;
    bool ok = true;
    m_pReader->OnAddCharacters(chars, static_cast<uint32_t>(length), ok);
}

void CktXercesSaxHandler::processingInstruction(const XMLCh* const target, const XMLCh* const data)
{
    if (m_pReader != nullptr)
        m_pReader->OnProcessingInstruction(target, data);
}

void CktXercesSaxHandler::comment(const XMLCh* const chars, const XMLSize_t length)
{
    if (m_pReader == nullptr)
        return;
    // The parser gives a pointer and a length, but OnComment takes only a pointer, so the copy
    // supplies the terminating zero.
    const std::u16string text(chars, length);
    m_pReader->OnComment(text.c_str());
}

void CktXercesSaxHandler::startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri)
{
    if (m_pReader == nullptr)
        return;
    bool ok = true;
    m_pReader->OnStartPrefixMapping(prefix, uri, ok);
}

void CktXercesSaxHandler::endPrefixMapping(const XMLCh* const prefix)
{
    if (m_pReader == nullptr)
        return;
    bool ok = true;
    m_pReader->OnEndPrefixMapping(prefix, ok);
}

void CktXercesSaxHandler::setDocumentLocator(const xercesc::Locator* const locator)
{
    if (m_pReader != nullptr)
        m_pReader->SetDocumentLocator(new CktXercesSaxLocator(locator));
}

void CktXercesSaxHandler::warning(const xercesc::SAXParseException& exception)
{
    if (m_pReader != nullptr)
        m_pReader->OnIgnorableWarning(0, CktXercesSaxHandlerText(exception.getMessage()), nullptr);
}

void CktXercesSaxHandler::error(const xercesc::SAXParseException& exception)
{
    if (m_pReader != nullptr)
        m_pReader->OnError(0, CktXercesSaxHandlerText(exception.getMessage()), nullptr);
}

void CktXercesSaxHandler::fatalError(const xercesc::SAXParseException& exception)
{
    if (m_pReader != nullptr)
        m_pReader->OnFatalError(0, CktXercesSaxHandlerText(exception.getMessage()), nullptr);
}

void CktXercesSaxHandler::CacheAttributes(const xercesc::Attributes& attributes)
{
    m_attributes.SetAttributes(&attributes);
}

void CktXercesSaxHandler::ProcessStartedElement(const XMLCh* const localName, const XMLCh* const uri)
{
    if (m_pReader == nullptr || m_openNames.empty())
        return;
    // The declaration's name is the element's, whose texts the intern tables keep.
    const void* declaration = m_pParser != nullptr ? m_pParser->GetStartedDeclaration() : nullptr;
    xercesc::XSTypeDefinition* type = m_pParser != nullptr ? m_pParser->GetStartedType() : nullptr;
    // Done before a type map memo is handed out below, so that none from the earlier model reaches
    // the new element.
    if (m_pParser != nullptr && m_pParser->TakeModelChanged())
        ForgetModelTypes();
    CktDeclared* declared = declaration != nullptr ? &Declared(declaration, uri, localName) : nullptr;
    // A reference into the stack: the assignment replaces the placeholder, and endElement later
    // reports this name. Without a declaration the name comes from the name cache, and the schema
    // element gets no memo.
    CktXmlName& name = m_openNames.back();
    name = declared != nullptr ? declared->name : m_names.Name(uri, localName);
    bool ok = true;
    // The declaration goes ahead of the start, so the reader knows the schema type by the time it
    // has to create the element.
    m_pReader->OnSchemaElementDeclaration(
        new CktXercesSchemaElement(name, type, &m_typeMaps, declared != nullptr ? &declared->typeMap : nullptr), ok);
    m_pReader->OnStartElement(name, &m_attributes, ok);
}

void CktXercesSaxHandler::ForgetModelTypes()
{
    m_typeMaps.clear();
    // Entries are reset in place, not erased: their names remain right, and the pointers in
    // m_recentDeclared stay valid.
    for (auto& entry : m_declared)
        entry.second.typeMap = CktXercesSchemaElement::CktTypeMapMemo();
}

CktXercesSaxHandler::CktDeclared& CktXercesSaxHandler::Declared(const void* declaration, const XMLCh* uri,
                                                                const XMLCh* localName)
{
    const auto address = reinterpret_cast<uintptr_t>(declaration);
    // Mixes two shifted copies of the address into a slot number. For address 0x1230 the shifts
    // give 0x123 and 0x4, their exclusive or is 0x127, or 295, and the remainder by
    // RecentDeclaredCount is the slot.
    CktRecentDeclared& recent = m_recentDeclared[((address >> 4) ^ (address >> 10)) % RecentDeclaredCount];
    // The declaration must not be null; ProcessStartedElement calls this only when there is one.
    if (recent.declaration == declaration)
        return *recent.entry;
    auto found = m_declared.find(declaration);
    if (found == m_declared.end())
        found = m_declared.emplace(declaration, CktDeclared{m_names.Name(uri, localName), {}}).first;
    // Entries stay where they are made: the table keeps each in a node of its own.
    recent = {declaration, &found->second};
    return found->second;
}

// Pops like endElement but does not call the reader, since CktXercesReader::OnEndElement calls
// this when it has already handled the end. Testing m_started is enough, as both stacks have the
// same height.
void CktXercesSaxHandler::EndCapturedElement()
{
    if (m_started.empty())
        return;
    m_started.pop_back();
    m_openNames.pop_back();
}
