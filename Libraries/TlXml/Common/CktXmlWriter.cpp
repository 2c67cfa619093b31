/*
 * Drives a write from the document down to its nodes. WriteDocument makes a fresh name cache and
 * brackets the nodes with the start and end hooks, and WriteNode sends a node to the method for
 * its kind. WriteElement walks a subtree with a loop, keeping the context of each open element on
 * m_contexts, where character data and processing instructions find it as the top one.
 * WriteToFilePath puts a temporary file around the virtual WriteToFile, so the target is replaced
 * only after a complete write.
 */
#include "CktXmlWriter.h"

#include "CException.h"
#include "CFile.h"
#include "CString.h"
#include "CktXmlCharacters.h"
#include "CktXmlComment.h"
#include "CktXmlContext.h"
#include "CktXmlElement.h"
#include "CktXmlException.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlNodeList.h"
#include "CktXmlProcessingInstruction.h"
#include "CktXmlWriterNameCache.h"
#include "CktXmlWritingContext.h"
#include "TlSafeSave.h"
#include "TlXmlConstants.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

IMPLEMENT_RUNTIME_CLASS(CktXmlWriter, CktXmlService)

const char16_t CktXmlWriter::WriteFailedMessage[] =
    u"The Xerces write was unable to write the file.  ThoughtLoom may have run out of memory.";

namespace {

// An element whose start tag is written and whose end tag is not.
struct CktXmlWriterOpenElement {
    CktXmlElement* element;
    // Owned here; the contexts stack is handed the same raw pointer.
    std::unique_ptr<CktXmlWritingContext> context;
    POSITION next;  // the next child to write; null once all are written
    bool hasContent;
};

// Pops the contexts of the open elements when writing them fails.
class CktXmlWriterOpenElements {
public:
    explicit CktXmlWriterOpenElements(CktXmlWritingContextsStack& stack) : m_stack(stack) {}
    ~CktXmlWriterOpenElements()
    {
        // After a normal walk the list is empty and nothing is popped. Otherwise the contexts
        // still exist here, since m_open is destroyed only after this body.
        for (size_t i = 0; i < m_open.size(); ++i)
            m_stack.Pop();
    }
    CktXmlWriterOpenElements(const CktXmlWriterOpenElements&) = delete;
    CktXmlWriterOpenElements& operator=(const CktXmlWriterOpenElements&) = delete;

    std::vector<CktXmlWriterOpenElement>& List() { return m_open; }
    // The returned reference holds only until the next Push, as growing the vector moves its
    // entries.
    CktXmlWriterOpenElement& Push(CktXmlElement* element, CktXmlWritingContext* context)
    {
        m_open.push_back(CktXmlWriterOpenElement{element, std::unique_ptr<CktXmlWritingContext>(context), nullptr, false});
        m_stack.Push(context);
        return m_open.back();
    }
    void Pop()
    {
        // The stack goes first: pop_back destroys the context that its top entry points to.
        m_stack.Pop();
        m_open.pop_back();
    }

private:
    CktXmlWritingContextsStack& m_stack;
    std::vector<CktXmlWriterOpenElement> m_open;
};

}  // namespace

CktXmlWriter::CktXmlWriter(CktXmlContext* context, CObject* writingContextObject)
    : CktXmlService(context), m_pWritingContextObject(writingContextObject)
{
}

CktXmlWriter::~CktXmlWriter() = default;

CString CktXmlWriter::WriteToXmlString(const CktXmlNodeList*, bool)
{
    return CString();
}

void CktXmlWriter::WriteToFilePath(CktXmlElement* root, const CString& path, const char16_t* encoding, bool flag)
{
    const std::string target = path.GetUTF8();
    // Made beside the target; a path without a file name makes none.
    TlSafeSaveTemporary temporary(target);
    if (!temporary.IsOpen())
        throw CktXmlException(CString(WriteFailedMessage));
    const bool modeSet = fchmod(temporary.GetDescriptor(), TlSafeSaveSharedMode(target)) == 0;

    // Becomes true only through Commit, so a mode that cannot be set, a file that does not open
    // and a write that throws either caught kind all end in the one exception below.
    bool written = false;
    if (modeSet) {
        CFile file;
        if (file.Open(CString(temporary.GetPath().c_str()).GetUTF16Ptr(), CFile::modeWrite)) {
            try {
                // The writer flushes the file at its end, which syncs it to disk.
                WriteToFile(root, &file, encoding, flag);
                // Closed before the commit, so that an exception from Close still keeps the target
                // from being replaced.
                file.Close();
                // Also removes what killed saves of the target left behind.
                written = temporary.Commit();
            } catch (const CktXmlException&) {
            } catch (CException* e) {
                // Exceptions of this family are thrown as pointers, and the handler that ends one
                // has to delete it.
                e->Delete();
            }
        }
    }
    if (!written)
        throw CktXmlException(CString(WriteFailedMessage));
}

void CktXmlWriter::WriteComment(CktXmlComment*) {}

void CktXmlWriter::OnStartDocument() {}

void CktXmlWriter::OnEndDocument() {}

void CktXmlWriter::OnCharacters(const char16_t*) {}

void CktXmlWriter::OnProcessingInstruction(const char16_t*, const char16_t*) {}

void CktXmlWriter::WriteDocument(CktXmlNode* node)
{
    // Replaces the cache of the previous write; pointers to that cache or to its texts end here.
    m_pNames = std::make_unique<CktXmlWriterNameCache>(m_pContext);
    OnStartDocument();
    WriteNode(node);
    OnEndDocument();
}

void CktXmlWriter::WriteDocument(const CktXmlNodeList* nodes)
{
    m_pNames = std::make_unique<CktXmlWriterNameCache>(m_pContext);
    OnStartDocument();
    for (CktXmlNode* node = nodes->GetHead(); node != nullptr; node = node->GetNextNode())
        WriteNode(node);
    OnEndDocument();
}

void CktXmlWriter::WriteNode(CktXmlNode* node)
{
    // The kind is a set of bits and the casts below rest on it alone. The first matching group
    // wins, and a node that matches none is passed over without an error.
    const uint32_t kind = node->GetNodeKind();
    if ((kind & CktXmlSimpleNode::AnyElementNodeKinds) != 0)
        WriteElement(static_cast<CktXmlElement*>(node));
    else if ((kind & CktXmlSimpleNode::AnyCharactersNodeKinds) != 0)
        WriteCharacters(static_cast<CktXmlCharacters*>(node));
    else if ((kind & CktXmlSimpleNode::ProcessingInstructionNodeKind) != 0)
        WriteProcessingInstruction(static_cast<CktXmlProcessingInstruction*>(node));
    else if ((kind & CktXmlSimpleNode::CommentNodeKind) != 0)
        WriteComment(static_cast<CktXmlComment*>(node));
}

void CktXmlWriter::WriteElement(CktXmlElement* root)
{
    // If anything below throws, this takes the contexts pushed by this call off m_contexts again,
    // so the stack is left as it was found.
    CktXmlWriterOpenElements open(m_contexts);
    // The start tag, then a kept fragment or the walk of the children.
    auto start = [&](CktXmlElement* element) {
        // The count is taken before the push: with a limit of N, the element at level N sees N-1
        // open ones and passes, and its child sees N and throws.
        if (m_limitNesting && open.List().size() >= XmlMaximumNestingDepth)
            throw CktXmlException(XmlNestingTooDeepMessage());
        CktXmlWriterOpenElement& entry = open.Push(element, CreateWritingContext(element));
        CktXmlWritingContext* context = entry.context.get();
        // Runs before the fragment and the children are looked at, so whatever it changes in them
        // still counts.
        element->BeforeWrite(context);
        const bool fragment = element->HasFragment();
        // Children the writer leaves out at the start do not count as content.
        POSITION first = element->GetFirstChildPosition();
        // GetNextChild moves next past the child it returns, while first stays on that child when
        // the loop breaks. With two left-out elements before a text, first ends on the text; with
        // nothing after them it ends null.
        for (POSITION next = first; first != nullptr; first = next) {
            CktXmlNode* child = element->GetNextChild(next);
            if ((child->GetNodeKind() & CktXmlSimpleNode::AnyElementNodeKinds) == 0
                || static_cast<CktXmlElement*>(child)->IsWrittenWith(context))
                break;
        }
        entry.hasContent = first != nullptr || fragment;
        context->StartThisElement(entry.hasContent);
        // A fragment leaves entry.next null, so the loop below closes the element without walking
        // its children.
        if (fragment) {
            CktXmlMemoryFile* file = element->GetFragmentMemoryFile();
            if (file != nullptr && file->GetLength() != 0)
                WriteFragment(file, element->GetFragmentEncoding());
        } else {
            entry.next = first;
        }
    };
    start(root);
    while (!open.List().empty()) {
        // Fetched anew on each turn, because start may push an entry and move the one this refers
        // to.
        CktXmlWriterOpenElement& top = open.List().back();
        if (top.next != nullptr) {
            // This also advances top.next, and must do so before start is called: once the child
            // is closed, the walk resumes at its next sibling.
            CktXmlNode* child = top.element->GetNextChild(top.next);
            if ((child->GetNodeKind() & CktXmlSimpleNode::AnyElementNodeKinds) != 0) {
                if (static_cast<CktXmlElement*>(child)->IsWrittenWith(top.context.get()))
                    start(static_cast<CktXmlElement*>(child));
            } else
                WriteNode(child);
            continue;
        }
        CktXmlWritingContext* context = top.context.get();
        context->EndThisElement(top.hasContent);
        // Has to come before Pop, which destroys the context passed here.
        top.element->AfterWrite(context);
        open.Pop();
    }
}

void CktXmlWriter::WriteCharacters(CktXmlCharacters* characters)
{
    CktXmlNodeWritingContext* context = m_contexts.Top();
    // Text outside any open element is dropped.
    if (context == nullptr)
        return;
    characters->BeforeWrite(context);
    // Keeps BeforeWrite and AfterWrite paired when a CktXmlException passes through on its way to
    // the caller.
    try {
        OnCharacters(characters->WriteCharacters(context));
    } catch (const CktXmlException&) {
        characters->AfterWrite(context);
        throw;
    }
    characters->AfterWrite(context);
}

void CktXmlWriter::WriteProcessingInstruction(CktXmlProcessingInstruction* instruction)
{
    CktXmlNodeWritingContext* context = m_contexts.Top();
    // Unlike text, an instruction may stand outside the root element; the service's own context
    // then serves in place of an element's.
    if (context == nullptr)
        context = m_pContext;
    instruction->BeforeWrite(context);
    try {
        OnProcessingInstruction(instruction->GetTarget().GetUTF16Ptr(), instruction->WriteData(context));
    } catch (const CktXmlException&) {
        instruction->AfterWrite(context);
        throw;
    }
    instruction->AfterWrite(context);
}
