// A stack of reading contexts: the open elements of a read (innermost at the tail, a null
// entry for a skipped element) or the idle contexts of the pool. It owns none of them.
#pragma once

#include "CAtlList.h"
#include "CObject.h"

class CktXmlReadingContext;

class CktXmlReadingContextsStack : public CObject {
    DECLARE_RUNTIME_CLASS(CktXmlReadingContextsStack)
public:
    CktXmlReadingContextsStack();
    ~CktXmlReadingContextsStack() override;

    bool IsEmpty() const { return m_contexts.IsEmpty(); }
    size_t GetCount() const { return m_contexts.GetCount(); }
    void Push(CktXmlReadingContext* context) { m_contexts.AddTail(context); }
    // The stack must not be empty.
    CktXmlReadingContext* Pop() { return m_contexts.RemoveTail(); }
    CktXmlReadingContext* Top() const { return m_contexts.GetTail(); }

private:
    CAtlList<CktXmlReadingContext*> m_contexts;
};
