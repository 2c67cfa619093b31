// The operations the layer uses on any node. Each life-cycle operation does the common work
// and calls the node's hook of the same name with the prefix On.
#pragma once

class CktXmlContext;
class CktXmlElement;
class CktXmlNodeReadingContext;
class CktXmlNodeWritingContext;
class CktXmlResurrectionPool;
class CktXmlSimpleNode;

class CktXmlNodeInternal {
public:
    virtual ~CktXmlNodeInternal() = default;

    virtual void SetContext(CktXmlContext* context) = 0;
    virtual void ClearContext() = 0;
    virtual void SuspendContext() = 0;
    virtual void ResumeContext(CktXmlContext* context) = 0;
    virtual void SetParentElement(CktXmlElement* parent) = 0;
    virtual void BeforeInitialize() = 0;
    virtual void AfterInitialize() = 0;
    virtual void BeforeCreate() = 0;
    virtual void AfterCreate() = 0;
    virtual void BeforeRead(CktXmlNodeReadingContext* context) = 0;
    virtual void AfterRead(CktXmlNodeReadingContext* context) = 0;
    virtual void BeforeWrite(CktXmlNodeWritingContext* context) = 0;
    virtual void AfterWrite(CktXmlNodeWritingContext* context) = 0;
    virtual void BeforeCloneTo() = 0;
    virtual void AfterCloneTo(CktXmlSimpleNode* clone) = 0;
    virtual void BeforeCloneFrom(CktXmlSimpleNode* source) = 0;
    virtual void AfterCloneFrom(CktXmlSimpleNode* source) = 0;
    virtual void BeforeDetachedFromAncestor(CktXmlElement* ancestor) = 0;
    virtual void AfterDetachedFromAncestor(CktXmlElement* ancestor) = 0;
    virtual void BeforeAttachedToAncestor(CktXmlElement* ancestor) = 0;
    virtual void AfterAttachedToAncestor(CktXmlElement* ancestor) = 0;
    // OnBeforeFree, then destruction and release of the memory.
    virtual void Free() = 0;
    // Deleted flag cleared, resurrected flag set, then OnAfterResurrect.
    virtual void Resurrect() = 0;
    // The pool of the node's class; null for classes whose nodes are never pooled.
    virtual CktXmlResurrectionPool* GetResurrectionPool() = 0;
};
