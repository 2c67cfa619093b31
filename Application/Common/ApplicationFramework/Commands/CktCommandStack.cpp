#include "CktCommandStack.h"

#include "CktCommand.h"

IMPLEMENT_RUNTIME_CLASS(CktCommandStack, CObject)

CktCommandStack::CktCommandStack() = default;

CktCommandStack::~CktCommandStack()
{
    Clear();
}

CktCommand* CktCommandStack::Pop()
{
    CktCommand* record = m_records.back();
    m_records.pop_back();
    return record;
}

void CktCommandStack::Push(CktCommand* record, uint32_t limit)
{
    m_records.push_back(record);
    while (m_records.size() > limit) {
        CktCommand* oldest = m_records.front();
        m_records.pop_front();
        delete oldest;
    }
}

void CktCommandStack::Clear()
{
    while (!m_records.empty()) {
        CktCommand* record = m_records.back();
        m_records.pop_back();
        delete record;
    }
}
