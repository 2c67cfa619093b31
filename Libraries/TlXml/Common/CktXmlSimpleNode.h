// The base of every node of the XML object model, attributes included: context, parent,
// state flags (low 16 bits) and the cached node kind (high bits), and the life-cycle hooks.
#pragma once

#include "CObject.h"
#include "CktXmlNodeInternal.h"

#include <cstddef>
#include <cstdint>

class CktXmlSimpleNode : public CObject, public CktXmlNodeInternal {
    DECLARE_RUNTIME_CLASS(CktXmlSimpleNode)
public:
    // State flags.
    static constexpr uint32_t TypedValueOwnedFlag = 0x100;
    static constexpr uint32_t TypedValueImmutableFlag = 0x200;
    static constexpr uint32_t FreeOnDeleteFlag = 0x1000;
    static constexpr uint32_t ResurrectedFlag = 0x2000;
    static constexpr uint32_t BeingDeletedFlag = 0x4000;
    static constexpr uint32_t DeletedFlag = 0x8000;
    static constexpr uint32_t StateFlagsMask = 0xFFFF;

    // Node kinds (GetNodeTypeFlags).
    static constexpr uint32_t MarkerNodeKind = 0x10000;
    static constexpr uint32_t ProcessingInstructionNodeKind = 0x20000;
    static constexpr uint32_t CommentNodeKind = 0x40000;
    static constexpr uint32_t CharactersNodeKind = 0x100000;
    static constexpr uint32_t TypedCharactersNodeKind = 0x200000;
    static constexpr uint32_t AttributeNodeKind = 0x400000;
    static constexpr uint32_t TypedAttributeNodeKind = 0x800000;
    static constexpr uint32_t ElementNodeKind = 0x1000000;
    static constexpr uint32_t TypedSimpleElementNodeKind = 0x4000000;
    static constexpr uint32_t TypedComplexElementNodeKind = 0x8000000;
    static constexpr uint32_t AnyElementNodeKinds = 0xF000000;
    static constexpr uint32_t AnyCharactersNodeKinds = 0x300000;
    static constexpr uint32_t AnyTypedElementNodeKinds = 0x0C000000;

    // The context of template markers and of markers of a pooled element.
    static CktXmlContext* const NoContext;

    // Goes up whenever an element holding other nodes is linked to or unlinked from a parent
    // (one thread works on a tree at a time): what was found by walking up from below it stays
    // true while it is unchanged. A node with nothing below it moves only itself: its own parent
    // hooks tell what depended on where it was.
    static uint64_t GetParentChangeCount() { return s_parentChanges; }

    CktXmlSimpleNode() = default;
    ~CktXmlSimpleNode() override;

    // Nodes live in the small-block allocator's slabs.
    static void* operator new(size_t size);
    static void operator delete(void* memory);
    CktXmlSimpleNode(const CktXmlSimpleNode&) = delete;
    CktXmlSimpleNode& operator=(const CktXmlSimpleNode&) = delete;

    // Deletes the node through its context: freed at once with the free-on-delete flag, else
    // handed to the context's resurrection collector. The node must have a real context.
    void Delete();
    // Deletes and frees at once.
    void DeleteNow();

    CktXmlContext* GetContext() const { return m_pContext; }
    CktXmlElement* GetParentElement() const { return m_pParentElement; }
    uint32_t GetFlags() const { return m_flags & StateFlagsMask; }
    void SetFlags(uint32_t flags) { m_flags |= flags & StateFlagsMask; }
    void ClearFlags(uint32_t flags) { m_flags &= ~(flags & StateFlagsMask); }
    bool IsResurrected() const { return (m_flags & ResurrectedFlag) != 0; }
    bool IsDeleted() const { return (m_flags & DeletedFlag) != 0; }
    bool IsNil() const { return m_nil; }

    // The kind bits, computed once and cached in the flags.
    uint32_t GetNodeKind() const
    {
        if (m_flags < 0x10000)
            m_flags |= GetNodeTypeFlags();
        return m_flags & ~StateFlagsMask;
    }
    bool IsMarker() const { return (GetNodeKind() & MarkerNodeKind) != 0; }
    bool IsElement() const { return (GetNodeKind() & AnyElementNodeKinds) != 0; }
    bool IsCharacters() const { return (GetNodeKind() & AnyCharactersNodeKinds) != 0; }
    bool IsTypedElement() const { return (GetNodeKind() & AnyTypedElementNodeKinds) != 0; }

    // CktXmlNodeInternal
    void SetContext(CktXmlContext* context) override;
    void ClearContext() override;
    void SuspendContext() override;
    void ResumeContext(CktXmlContext* context) override;
    void SetParentElement(CktXmlElement* parent) override;
    void BeforeInitialize() override;
    void AfterInitialize() override;
    void BeforeCreate() override;
    void AfterCreate() override;
    void BeforeRead(CktXmlNodeReadingContext* context) override;
    void AfterRead(CktXmlNodeReadingContext* context) override;
    void BeforeWrite(CktXmlNodeWritingContext* context) override;
    void AfterWrite(CktXmlNodeWritingContext* context) override;
    void BeforeCloneTo() override;
    void AfterCloneTo(CktXmlSimpleNode* clone) override;
    void BeforeCloneFrom(CktXmlSimpleNode* source) override;
    void AfterCloneFrom(CktXmlSimpleNode* source) override;
    void BeforeDetachedFromAncestor(CktXmlElement* ancestor) override;
    void AfterDetachedFromAncestor(CktXmlElement* ancestor) override;
    void BeforeAttachedToAncestor(CktXmlElement* ancestor) override;
    void AfterAttachedToAncestor(CktXmlElement* ancestor) override;
    void Free() override;
    void Resurrect() override;
    CktXmlResurrectionPool* GetResurrectionPool() override;

protected:
    virtual void OnBeforeInitialize() {}
    virtual void OnAfterInitialize() {}
    virtual void OnBeforeCreate() {}
    virtual void OnAfterCreate() {}
    virtual void OnBeforeRead(CktXmlNodeReadingContext*) {}
    virtual void OnAfterRead(CktXmlNodeReadingContext*) {}
    virtual void OnBeforeWrite(CktXmlNodeWritingContext*) {}
    virtual void OnAfterWrite(CktXmlNodeWritingContext*) {}
    virtual void OnBeforeCloneTo() {}
    virtual void OnAfterCloneTo(CktXmlSimpleNode*) {}
    virtual void OnBeforeCloneFrom(CktXmlSimpleNode*) {}
    virtual void OnAfterCloneFrom(CktXmlSimpleNode*) {}
    virtual void OnBeforeDetachedFromParent(CktXmlElement*) {}
    virtual void OnAfterDetachedFromParent(CktXmlElement*) {}
    virtual void OnBeforeAttachedToParent(CktXmlElement*) {}
    virtual void OnAfterAttachedToParent(CktXmlElement*) {}
    virtual void OnBeforeDetachedFromAncestor(CktXmlElement*) {}
    virtual void OnAfterDetachedFromAncestor(CktXmlElement*) {}
    virtual void OnBeforeAttachedToAncestor(CktXmlElement*) {}
    virtual void OnAfterAttachedToAncestor(CktXmlElement*) {}
    virtual void OnBeforeDelete() {}
    virtual void OnBeforeFree() {}
    virtual void OnAfterResurrect() {}
    virtual uint32_t GetNodeTypeFlags() const = 0;

    // Flags set, hook run, deleted flag set and context cleared.
    void MarkDeleted();

    // Moves the node to another parent with its hooks: called through Node, a final class
    // calls them directly.
    template <class Node>
    static void ChangeParentElement(Node* node, CktXmlElement* parent)
    {
        if (CktXmlElement* old = node->m_pParentElement) {
            node->OnBeforeDetachedFromParent(old);
            node->OnBeforeDetachedFromAncestor(old);
            node->m_pParentElement = nullptr;
            NoteParentChange(node);
            node->OnAfterDetachedFromParent(old);
            node->OnAfterDetachedFromAncestor(old);
        }
        if (parent == nullptr)
            return;
        node->OnBeforeAttachedToParent(parent);
        node->OnBeforeAttachedToAncestor(parent);
        node->m_pParentElement = parent;
        NoteParentChange(node);
        node->OnAfterAttachedToParent(parent);
        node->OnAfterAttachedToAncestor(parent);
    }

    CktXmlContext* m_pContext = nullptr;
    CktXmlElement* m_pParentElement = nullptr;
    mutable uint32_t m_flags = 0;
    bool m_nil = false;

private:
    static void NoteParentChange(const CktXmlSimpleNode* node);

    static uint64_t s_parentChanges;
};
