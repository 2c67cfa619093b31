/*
 * Builds an element tree from parser events. Each start event takes a reading context from a
 * shared pool and pushes it on a stack; characters go to the top context, and the end event pops
 * it, closes the element and pools the context. A null stack entry marks an element that was
 * skipped or failed, and everything below it is ignored while the stack stays in step with the
 * events. Problems are collected as messages, which FailIfErrors turns into one exception. The
 * ReadFrom methods here read nothing and return null.
 */
#include "CktXmlReader.h"

#include "CException.h"
#include "CktXmlContext.h"
#include "CktXmlElement.h"
#include "CktXmlException.h"
#include "CktXmlLifetime.h"
#include "CktXmlLifetimeManager.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlName.h"
#include "CktXmlReadingContext.h"
#include "CktXmlSaxAttributes.h"
#include "CktXmlSaxLocator.h"
#include "CktXmlSchemaElement.h"
#include "CktXmlStringBuffer.h"
#include "CktXmlStrings.h"
#include "TlXmlConstants.h"

#include <memory>
#include <optional>
#include <string>

// Owns the idle reading contexts shared by all readers. The pool is emptied both when the last
// domain is uninitialized and on destruction; DeletePool may run twice, since it leaves an empty
// pool behind.
class CktXmlReader::CktState : public CktXmlLifetime {
public:
    CktState() { CktXmlLifetimeManager::RegisterTailLifetime(this); }
    ~CktState() override
    {
        DeletePool();
        CktXmlLifetimeManager::UnregisterLifetime(this);
    }

    void UninitializeLastDomain() override { DeletePool(); }

    void DeletePool()
    {
        while (!m_pool.IsEmpty())
            delete m_pool.Pop();
    }

    CktXmlReadingContextsStack m_pool;
};

IMPLEMENT_RUNTIME_CLASS(CktXmlReader, CktXmlService)

CktXmlStringBuffer CktXmlReader::m_namespaceUriBuffer;
// Like its two neighbours, a scratch buffer shared by all readers and overwritten for each
// attribute, so its content must not be relied on past the call it was filled for.
CktXmlStringBuffer CktXmlReader::m_localNameUriBuffer;
CktXmlStringBuffer CktXmlReader::m_valueBuffer;
CktXmlReader::CktState CktXmlReader::m_state;

namespace {

// A huge invalid document must not collect millions of messages.
constexpr size_t CktXmlReaderMaximumErrorMessages = 100;

// Holds a reading context of an element being read. Unless the reader keeps it, the context
// goes back to the pool when the holder leaves scope, whatever exception passes, and an
// element no parent took is deleted with it.
class CktXmlReaderHeldContext {
public:
    // element: the context's element, when the context has let it go already.
    explicit CktXmlReaderHeldContext(CktXmlReader* reader, CktXmlReadingContext* context = nullptr,
                                     CktXmlElement* element = nullptr)
        : m_pReader(reader), m_pContext(context), m_pElement(element)
    {
    }
    // A copy would put the same context into the pool twice.
    CktXmlReaderHeldContext(const CktXmlReaderHeldContext&) = delete;
    CktXmlReaderHeldContext& operator=(const CktXmlReaderHeldContext&) = delete;
    ~CktXmlReaderHeldContext()
    {
        // Nothing may leave a destructor, least of all while another exception is unwinding the
        // stack. Callers that need to hear of a failure call Return themselves.
        try {
            Return();
        } catch (const CktXmlException&) {
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
    }

    void Hold(CktXmlReadingContext* context) { m_pContext = context; }
    // The reader keeps the context.
    void Keep() { m_pContext = nullptr; }
    // Pools the context now; a failure of its element's last hooks passes on.
    void Return()
    {
        CktXmlReadingContext* context = m_pContext;
        if (context == nullptr)
            return;
        // Cleared before the work starts, so that the destructor does not return the context again
        // if pooling throws.
        m_pContext = nullptr;
        // Fetched before pooling, because the context is uninitialized there and can then be
        // dispensed again.
        CktXmlElement* element = m_pElement != nullptr ? m_pElement : context->GetElement();
        struct DeleteStray {
            CktXmlReader* reader;
            CktXmlElement* element;
            // As a destructor this also runs when pooling throws. The root has no parent either,
            // but it belongs to the reader and must survive.
            ~DeleteStray()
            {
                if (element != nullptr && element != reader->GetRootElement() && element->GetParentElement() == nullptr)
                    element->Delete();
            }
        } deleteStray{m_pReader, element};
        CktXmlReader::PoolReadingContext(context);
    }

private:
    CktXmlReader* m_pReader;
    CktXmlReadingContext* m_pContext;
    CktXmlElement* m_pElement;
};

}  // namespace

CktXmlReader::CktXmlReader(CktXmlContext* context, CObject* readingContextObject)
    : CktXmlService(context), m_pReadingContextObject(readingContextObject), m_errorMessages(10)
{
}

CktXmlReader::~CktXmlReader()
{
    // Open contexts still refer to elements of the tree, so they are returned before the root is
    // deleted.
    CloseOpenElements();
    DeleteRootElement();
    delete m_pLocator;
    delete m_pSchemaElement;
}

CktXmlElement* CktXmlReader::ReadFromUrl(const CString&, bool)
{
    return nullptr;
}

CktXmlElement* CktXmlReader::ReadFromXmlString(const CString&, bool)
{
    return nullptr;
}

CktXmlElement* CktXmlReader::ReadFromFile(CFile*, const CString&, bool)
{
    return nullptr;
}

CktXmlElement* CktXmlReader::ReadFromResource(const CString&, const CString&, bool)
{
    return nullptr;
}

void CktXmlReader::SetDocumentLocator(CktXmlSaxLocator* locator)
{
    // Setting the same locator again must not delete it: the reader owns the locator and would
    // keep a dangling pointer.
    if (locator == m_pLocator)
        return;
    delete m_pLocator;
    m_pLocator = locator;
}

void CktXmlReader::OnStartPrefixMapping(const char16_t* prefix, const char16_t* uri, bool& ok)
{
    const CString prefixText = CktXmlStrings::Copy(prefix != nullptr ? prefix : u"");
    const CString uriText = CktXmlStrings::Copy(uri != nullptr ? uri : u"");
    m_prefixMappings.AddTail(CktPrefixMapping{prefixText, uriText});
    ok = true;
    // An empty URI takes a binding away. The mapping is recorded all the same, so that
    // ResolveQName sees it hide an outer one, but there is no namespace to reserve.
    if (uriText.IsEmpty())
        return;
    try {
        if (!prefixText.IsEmpty())
            m_pContext->ReserveNamespacePrefix(uriText, prefixText);
        else
            m_pContext->ReserveUnprefixedNamespace(uriText);
    } catch (const CktXmlException&) {
        // The mapping stays listed after a refusal; OnEndPrefixMapping or CloseOpenElements
        // removes it.
        ok = false;
    }
}

void CktXmlReader::OnEndPrefixMapping(const char16_t* prefix, bool& ok)
{
    const char16_t* text = prefix != nullptr ? prefix : u"";
    // Searched from the tail so that the innermost mapping goes. With p bound to A and then inside
    // to B, the first end event removes B and p means A again.
    for (POSITION pos = m_prefixMappings.GetTailPosition(); pos != nullptr;) {
        const POSITION at = pos;
        if (m_prefixMappings.GetPrev(pos).prefix == text) {
            m_prefixMappings.RemoveAt(at);
            break;
        }
    }
    ok = true;
}

void CktXmlReader::OnSchemaElementDeclaration(CktXmlSchemaElement* declaration, bool& ok)
{
    // Takes ownership. An earlier declaration no element picked up is deleted, unless the same
    // pointer is handed in again.
    if (declaration != m_pSchemaElement)
        delete m_pSchemaElement;
    m_pSchemaElement = declaration;
    ok = true;
}

void CktXmlReader::OnStartElement(const CktXmlName& name, CktXmlSaxAttributes* attributes, bool& ok)
{
    bool skip = false;
    CktXmlReadingContext* parent = TopContext();
    // TopContext gives null both for an empty stack and for a null entry. Only the second means a
    // dropped ancestor; an empty stack means this is a top-level element.
    if (!m_contexts.IsEmpty() && parent == nullptr) {
        skip = true;
    } else if (parent != nullptr) {
        try {
            // The parent may ask for the child to be skipped by setting the flag; an exception has
            // the same effect but also leaves a message.
            parent->BeforeStartSubElement(name, skip);
        } catch (const CktXmlException& e) {
            HandleReadingException(e.GetMessage());
            skip = true;
        }
    }
    if (skip) {
        // The element and its whole subtree are dropped: every element below meets the
        // null entry.
        m_contexts.Push(nullptr);
        // The declaration was meant for this element; left behind, it would be applied to the next
        // one.
        ReleaseContextsSchemaElement();
        ok = true;
        return;
    }

    // Owned here from now on and deleted when the method ends; StartThisElement only borrows it.
    std::unique_ptr<CktXmlSchemaElement> declaration(GetAndReleaseContextsSchemaElement());
    CktXmlReaderHeldContext held(this);
    CktXmlReadingContext* context = nullptr;
    CktXmlElement* element = nullptr;
    bool pushed = false;
    // Made only when the element fails.
    std::optional<CString> failure;
    try {
        context = DispenseReadingContext(m_pContext, m_pReadingContextObject, parent, this);
        held.Hold(context);
        element = context->StartThisElement(name, attributes, declaration.get(), ok);
        if (ok) {
            if (parent == nullptr) {
                // Only the first top-level element becomes the root. A further one stays without a
                // parent and is deleted at its end event.
                if (m_pRootElement == nullptr)
                    SetRootElement(element);
            } else {
                parent->StartSubElement(name, element);
            }
            ReadAttributes(context, attributes, ok);
            if (parent != nullptr) {
                // Called before the parent check below, so the parent has had all its start calls
                // for the child by then.
                parent->EndSubElementAttributes();
                if (element->GetParentElement() == nullptr) {
                    // The parent's type allows no such child: reading on would drop it.
                    HandleReadingException(CString(u"The element ") + parent->GetElement()->GetName().GetLocalName()
                                           + CString(u" cannot hold the element ") + name.GetLocalName()
                                           + CString(u"."));
                }
            }
            if (element->HasFragment())
                StartReadingFragment(CString(element->GetFragmentEncoding()), element->GetFragmentMemoryFile());
            // Pushed only once everything above has succeeded, and Keep follows the push: if the
            // push itself throws, the holder still returns the context.
            m_contexts.Push(context);
            held.Keep();
            pushed = true;
        }
    } catch (const CktXmlException& e) {
        // Only noted here; it is reported after the context is returned and the null entry is
        // pushed. A CException leaves no text, so the general message is used.
        failure = e.GetMessage();
    } catch (CException* e) {
        e->Delete();
    }
    if (pushed)
        return;
    // The element failed: its subtree and its end event meet a null entry.
    if (IsReadingFragment())
        FinishReadingFragment();
    held.Return();
    m_contexts.Push(nullptr);
    HandleReadingException(failure.has_value() && !failure->IsEmpty() ? *failure : CString(u"An element could not be read."));
    ok = false;
}

void CktXmlReader::OnEndElement(const CktXmlName& name, bool& ok)
{
    ok = true;
    if (m_contexts.IsEmpty())
        return;
    // Each start event pushed exactly one entry, so a pop is due even for a dropped element, whose
    // entry is null and needs nothing more.
    CktXmlReadingContext* context = m_contexts.Pop();
    if (context == nullptr)
        return;
    // Remembered now because the context may let go of its element while ending it, and the holder
    // still has to check for a parent.
    CktXmlElement* element = context->GetElement();
    CktXmlReaderHeldContext held(this, context, element);
    try {
        // Capture ends first, so that the fragment is complete when the parent and the element are
        // told of the end.
        if (IsReadingFragment()) {
            FinishReadingFragment();
            // The captured text stays with the element for as long as the document.
            if (CktXmlMemoryFile* fragment = element->GetFragmentMemoryFile())
                fragment->FitToLength();
        }
        // With this element's entry popped, the top is its parent, which hears of the end before
        // the element closes itself.
        if (CktXmlReadingContext* top = TopContext())
            top->EndSubElement(name);
        context->EndThisElement(name, ok);
    } catch (const CktXmlException& e) {
        HandleReadingException(e.GetMessage().IsEmpty() ? CString(u"An element could not be read.") : e.GetMessage());
        ok = false;
    } catch (CException* e) {
        e->Delete();
        HandleReadingException(CString(u"An element could not be read."));
        ok = false;
    }
    // An element its parent did not take is not part of the tree: it goes with the context.
    held.Return();
}

void CktXmlReader::OnAddCharacters(const char16_t* characters, uint32_t length, bool& ok)
{
    ok = true;
    // Text inside a dropped element meets a null top and is ignored without counting as an error.
    if (CktXmlReadingContext* top = TopContext())
        top->AddCharacters(characters, length, ok);
}

void CktXmlReader::OnError(int code, const CString& message, const CktXmlSaxLocator* locator)
{
    // Errors and fatal errors go into the same list, and either kind makes FailIfErrors throw.
    AddErrorMessage(code, message, locator);
}

void CktXmlReader::OnFatalError(int code, const CString& message, const CktXmlSaxLocator* locator)
{
    AddErrorMessage(code, message, locator);
}

void CktXmlReader::OnIgnorableWarning(int, const CString&, const CktXmlSaxLocator*) {}

void CktXmlReader::OnProcessingInstruction(const char16_t*, const char16_t*) {}

void CktXmlReader::OnComment(const char16_t*) {}

void CktXmlReader::OnEmptyFragment()
{
    CktXmlReadingContext* top = TopContext();
    if (top == nullptr || top->GetElement() == nullptr)
        return;
    if (CktXmlMemoryFile* file = top->GetElement()->GetFragmentMemoryFile()) {
        // A failure to empty the file is swallowed and is not recorded as a message.
        try {
            file->SetLength(0);
        } catch (CException* e) {
            e->Delete();
        }
    }
}

void CktXmlReader::ReadAttributes(CktXmlReadingContext* context, CktXmlSaxAttributes* attributes, bool& ok)
{
    ok = true;
    if (attributes == nullptr)
        return;
    const unsigned count = attributes->getLength();
    CString namespaceUri;
    CString localName;
    CString value;
    for (unsigned i = 0; i < count; ++i) {
        attributes->getLocalName(i, localName);
        if (localName.IsEmpty())
            continue;
        attributes->getNamespaceURI(i, namespaceUri);
        attributes->getValue(i, value);
        m_namespaceUriBuffer.Assign(namespaceUri);
        m_localNameUriBuffer.Assign(localName);
        m_valueBuffer.Assign(value);
        // Attributes of the schema instance namespace steer the reading and are not added to the
        // element: a nil attribute with the text "true" reaches SetNilValue as "true". Other names
        // in that namespace are dropped by the same continue.
        if (namespaceUri == XmlSchemaInstanceNamespaceUri) {
            if (localName == XmlTypeAttributeName)
                context->SetVirtualValue(m_valueBuffer.GetData());
            else if (localName == XmlNilAttributeName)
                context->SetNilValue(m_valueBuffer.GetData());
            else if (localName == XmlSchemaLocationAttributeName)
                ReadSchemaLocationAttribute(context, m_valueBuffer.GetData(), ok);
            else if (localName == XmlNoNamespaceSchemaLocationAttributeName)
                ReadNoNamespaceSchemaLocationAttribute(context, m_valueBuffer.GetData(), ok);
            continue;
        }
        // The length is passed along with the text, taken from the same buffer.
        context->AddAttribute(CktXmlName(namespaceUri, localName), m_valueBuffer.GetData(), m_valueBuffer.GetLength());
    }
    m_valueBuffer.Assign(nullptr, 0);
}

void CktXmlReader::ReadSchemaLocationAttribute(CktXmlReadingContext*, const char16_t*, bool& ok)
{
    // The location is accepted and ignored; no schema is loaded from it.
    ok = true;
}

void CktXmlReader::ReadNoNamespaceSchemaLocationAttribute(CktXmlReadingContext*, const char16_t*, bool& ok)
{
    ok = true;
}

CktXmlSchemaElement* CktXmlReader::GetAndReleaseContextsSchemaElement()
{
    // The caller becomes the owner. Clearing the member makes a declaration serve one element
    // only.
    CktXmlSchemaElement* declaration = m_pSchemaElement;
    m_pSchemaElement = nullptr;
    return declaration;
}

void CktXmlReader::ReleaseContextsSchemaElement()
{
    delete m_pSchemaElement;
    m_pSchemaElement = nullptr;
}

bool CktXmlReader::HasContextsSchemaElement() const
{
    return m_pSchemaElement != nullptr;
}

CktXmlElement* CktXmlReader::GetRootElement() const
{
    return m_pRootElement;
}

void CktXmlReader::SetRootElement(CktXmlElement* root)
{
    // Does not delete an earlier root; a caller replacing one has to deal with it first.
    m_pRootElement = root;
}

CObject* CktXmlReader::GetReadingContextObject() const
{
    return m_pReadingContextObject;
}

bool CktXmlReader::IsReadingFragment() const
{
    return m_readingFragment;
}

const CAtlList<CString>& CktXmlReader::GetErrorMessages() const
{
    return m_errorMessages;
}

void CktXmlReader::AddErrorMessage(int, const CString& message, const CktXmlSaxLocator* locator)
{
    // Later messages are dropped, so the first one, which FailIfErrors reports, is always kept.
    if (m_errorMessages.GetCount() >= CktXmlReaderMaximumErrorMessages)
        return;
    const CktXmlSaxLocator* at = locator != nullptr ? locator : m_pLocator;
    CString text;
    if (at != nullptr && at->lineNumber() != 0) {
        text = CString((std::string("Line ") + std::to_string(at->lineNumber()) + ", column "
                        + std::to_string(at->columnNumber()) + ": ")
                           .c_str());
    }
    // The message of a CktXmlException ends in its paragraph end already.
    CString body = CktXmlStrings::Copy(message);
    // A message made only of line ends becomes empty here and is replaced by the general text.
    body.TrimRight(CString(u"\r\n"));
    text += body.IsEmpty() ? CString(u"The document could not be read.") : body;
    m_errorMessages.AddTail(text);
}

void CktXmlReader::StartReadingFragment(const CString&, CFile*) {}

void CktXmlReader::FinishReadingFragment() {}

void CktXmlReader::StartReading(const CString&, bool) {}

CktXmlElement* CktXmlReader::FinishReading()
{
    return nullptr;
}

void CktXmlReader::HandleReadingException(const CString& message)
{
    // Passing no locator makes AddErrorMessage use the document locator's current position.
    AddErrorMessage(0, message, nullptr);
}

CktXmlName CktXmlReader::ResolveQName(const CString& text) const
{
    // For "p:Item" the colon is at 1, giving the prefix "p" and the local name "Item" from
    // position 2. Without a colon the prefix is empty and matches the default namespace mapping.
    const int colon = text.Find(CString(u":"));
    const CString prefix = colon < 0 ? CString() : text.Left(static_cast<unsigned>(colon));
    // Goes from the innermost mapping outwards, so an inner binding hides an outer one of the same
    // prefix.
    for (POSITION pos = m_prefixMappings.GetTailPosition(); pos != nullptr;) {
        const CktPrefixMapping& mapping = m_prefixMappings.GetPrev(pos);
        if (mapping.prefix != prefix)
            continue;
        // The innermost mapping takes the binding away, so the search must not go on to an outer
        // one; the context decides instead.
        if (mapping.uri.IsEmpty())
            break;
        return CktXmlName(mapping.uri, colon < 0 ? text : text.Mid(static_cast<unsigned>(colon + 1)));
    }
    return m_pContext->ReadName(text);
}

CktXmlReadingContext* CktXmlReader::DispenseReadingContext(CktXmlContext* context, CObject* readingContextObject,
                                                           CktXmlReadingContext* parent, CktXmlReader* reader)
{
    // New and reused contexts pass through the same Initialize, so a pooled one must carry nothing
    // over that Initialize does not set.
    CktXmlReadingContext* made = m_state.m_pool.IsEmpty() ? new CktXmlReadingContext() : m_state.m_pool.Pop();
    made->Initialize(context, readingContextObject, parent, reader);
    return made;
}

void CktXmlReader::PoolReadingContext(CktXmlReadingContext* context)
{
    // Pooled even when the element's last hooks fail.
    struct PushToPool {
        CktXmlReadingContext* context;
        ~PushToPool() { m_state.m_pool.Push(context); }
    } push{context};
    context->Uninitialize();
}

size_t CktXmlReader::GetPooledReadingContextCount()
{
    return m_state.m_pool.GetCount();
}

void CktXmlReader::CloseOpenElements()
{
    if (IsReadingFragment())
        FinishReadingFragment();
    // Pops from the innermost element outwards, so a child's context is returned before its
    // parent's. Null entries hold nothing to return.
    while (!m_contexts.IsEmpty()) {
        // Pooled, with a stray element deleted, whatever its last hooks throw.
        if (CktXmlReadingContext* context = m_contexts.Pop())
            CktXmlReaderHeldContext held(this, context);
    }
    ReleaseContextsSchemaElement();
    m_prefixMappings.RemoveAll();
    // This buffer is shared too; text left from a broken-off read would otherwise run into the
    // next one.
    CktXmlReadingContext::m_charactersBuffer.Assign(nullptr, 0);
}

void CktXmlReader::FailIfErrors(CktXmlElement*& root)
{
    if (m_errorMessages.IsEmpty())
        return;
    // The caller's pointer is cleared as well, since the partly read tree is gone once the
    // exception arrives.
    if (root != nullptr) {
        root->Delete();
        root = nullptr;
    }
    // Copied before the list is emptied. Only the first message is thrown, and the empty list lets
    // the reader start afresh.
    const CString message = m_errorMessages.GetHead();
    m_errorMessages.RemoveAll();
    throw CktXmlException(message);
}

void CktXmlReader::DeleteRootElement()
{
    if (m_pRootElement == nullptr)
        return;
    CktXmlElement* root = m_pRootElement;
    // Cleared before the deletion, so that GetRootElement does not give out an element being
    // deleted and a repeated call does nothing.
    m_pRootElement = nullptr;
    root->Delete();
}

CktXmlReadingContext* CktXmlReader::TopContext() const
{
    // Null means either no open element or a dropped one; where the difference matters, test the
    // stack as OnStartElement does.
    return m_contexts.IsEmpty() ? nullptr : m_contexts.Top();
}
