/*
 * Implements the life cycle shared by the nodes of the XML tree: parent changes, deletion, freeing
 * and resurrection. Calls from the node interface forward to protected virtual hooks, which
 * derived nodes override. Delete() runs MarkDeleted() and then either frees the node or leaves it
 * to its context's collector; Resurrect() undoes the deleted state. A static counter and an
 * optional listener follow the moves of elements that hold other nodes.
 */
#include "CktXmlSimpleNode.h"

#include "CktXmlElement.h"

#include "CktXmlContext.h"
#include "CktXmlParentChanges.h"
#include "CktXmlResurrectionCollector.h"
#include "TlSmallBlockAllocator.h"

#include <cstdint>

IMPLEMENT_RUNTIME_CLASS(CktXmlSimpleNode, CObject)

CktXmlContext* const CktXmlSimpleNode::NoContext = reinterpret_cast<CktXmlContext*>(~static_cast<uintptr_t>(0));

CktXmlSimpleNode::~CktXmlSimpleNode() = default;

void CktXmlSimpleNode::MarkDeleted()
{
    // The hook runs with the node marked as being deleted and its context still set; the context
    // goes last. With flags 0x1000 the hook sees 0x5000, and the node ends with 0x9000.
    m_flags |= BeingDeletedFlag;
    OnBeforeDelete();
    m_flags = (m_flags & ~BeingDeletedFlag) | DeletedFlag;
    m_pContext = nullptr;
}

void CktXmlSimpleNode::Delete()
{
    // Taken before MarkDeleted(), which sets m_pContext to null; the collector is reached through
    // this copy.
    CktXmlContext* context = m_pContext;
    MarkDeleted();
    if ((m_flags & FreeOnDeleteFlag) != 0)
        Free();
    else
        context->GetResurrectionCollector()->CollectNode(this);
}

void CktXmlSimpleNode::DeleteNow()
{
    MarkDeleted();
    Free();
}

void CktXmlSimpleNode::SetContext(CktXmlContext* context)
{
    m_pContext = context;
}

void CktXmlSimpleNode::ClearContext()
{
    m_pContext = NoContext;
}

void CktXmlSimpleNode::SuspendContext()
{
    m_pContext = NoContext;
}

void CktXmlSimpleNode::ResumeContext(CktXmlContext* context)
{
    m_pContext = context;
}

void* CktXmlSimpleNode::operator new(size_t size)
{
    return TlSmallBlockAllocator::Allocate(size);
}

void CktXmlSimpleNode::operator delete(void* memory)
{
    TlSmallBlockAllocator::Free(memory);
}

uint64_t CktXmlSimpleNode::s_parentChanges = 0;

namespace {
CktXmlParentChanges::Listener s_parentChangeListener = nullptr;
}  // namespace

void CktXmlParentChanges::SetListener(Listener listener)
{
    s_parentChangeListener = listener;
}

void CktXmlSimpleNode::NoteParentChange(const CktXmlSimpleNode* node)
{
    // Markers do not count as content, so an element holding just markers is passed over like a
    // leaf.
    if (!node->IsElement() || !static_cast<const CktXmlElement*>(node)->GetNodeList().HasNodesOtherThanMarkers())
        return;
    // Moving a filled element between two parents comes here twice, first unlinked with a null
    // parent and then linked to the new one, so the count rises by 2.
    ++s_parentChanges;
    if (s_parentChangeListener != nullptr)
        s_parentChangeListener(node);
}

void CktXmlSimpleNode::SetParentElement(CktXmlElement* parent)
{
    ChangeParentElement(this, parent);
}

void CktXmlSimpleNode::BeforeInitialize() { OnBeforeInitialize(); }
void CktXmlSimpleNode::AfterInitialize() { OnAfterInitialize(); }
void CktXmlSimpleNode::BeforeCreate() { OnBeforeCreate(); }
void CktXmlSimpleNode::AfterCreate() { OnAfterCreate(); }
void CktXmlSimpleNode::BeforeRead(CktXmlNodeReadingContext* context) { OnBeforeRead(context); }
void CktXmlSimpleNode::AfterRead(CktXmlNodeReadingContext* context) { OnAfterRead(context); }
void CktXmlSimpleNode::BeforeWrite(CktXmlNodeWritingContext* context) { OnBeforeWrite(context); }
void CktXmlSimpleNode::AfterWrite(CktXmlNodeWritingContext* context) { OnAfterWrite(context); }
void CktXmlSimpleNode::BeforeCloneTo() { OnBeforeCloneTo(); }
void CktXmlSimpleNode::AfterCloneTo(CktXmlSimpleNode* clone) { OnAfterCloneTo(clone); }
void CktXmlSimpleNode::BeforeCloneFrom(CktXmlSimpleNode* source) { OnBeforeCloneFrom(source); }
void CktXmlSimpleNode::AfterCloneFrom(CktXmlSimpleNode* source) { OnAfterCloneFrom(source); }
void CktXmlSimpleNode::BeforeDetachedFromAncestor(CktXmlElement* ancestor) { OnBeforeDetachedFromAncestor(ancestor); }
void CktXmlSimpleNode::AfterDetachedFromAncestor(CktXmlElement* ancestor) { OnAfterDetachedFromAncestor(ancestor); }
void CktXmlSimpleNode::BeforeAttachedToAncestor(CktXmlElement* ancestor) { OnBeforeAttachedToAncestor(ancestor); }
void CktXmlSimpleNode::AfterAttachedToAncestor(CktXmlElement* ancestor) { OnAfterAttachedToAncestor(ancestor); }

void CktXmlSimpleNode::Free()
{
    // Run before the delete, since a virtual call from the base destructor no longer reaches the
    // overrides of derived classes.
    OnBeforeFree();
    delete this;
}

void CktXmlSimpleNode::Resurrect()
{
    // Only the flags change here: the context stays null after MarkDeleted() until SetContext() or
    // ResumeContext() gives one.
    m_flags = (m_flags & ~DeletedFlag) | ResurrectedFlag;
    OnAfterResurrect();
}

CktXmlResurrectionPool* CktXmlSimpleNode::GetResurrectionPool()
{
    return nullptr;
}
