// The writing contexts of the elements being written, innermost at the tail; not owned.
#pragma once

#include "CAtlList.h"
#include "CObject.h"

class CktXmlWritingContext;

class CktXmlWritingContextsStack : public CObject {
    DECLARE_RUNTIME_CLASS(CktXmlWritingContextsStack)
public:
    CktXmlWritingContextsStack();
    ~CktXmlWritingContextsStack() override;

    bool IsEmpty() const { return m_contexts.IsEmpty(); }
    void Push(CktXmlWritingContext* context) { m_contexts.AddTail(context); }
    // The stack must not be empty.
    CktXmlWritingContext* Pop() { return m_contexts.RemoveTail(); }
    CktXmlWritingContext* Top() const { return m_contexts.IsEmpty() ? nullptr : m_contexts.GetTail(); }
    void Clear() { m_contexts.RemoveAll(); }

private:
    CAtlList<CktXmlWritingContext*> m_contexts;
};
