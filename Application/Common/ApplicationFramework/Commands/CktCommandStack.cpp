/*
 * Keeps undo or redo records in a deque with the newest at the back, so taking the top and
 * trimming the oldest work at opposite ends.
 */
#include "CktCommandStack.h"

#include "CktCommand.h"

#include <utility>

IMPLEMENT_RUNTIME_CLASS(CktCommandStack, CObject)

CktCommandStack::CktCommandStack() = default;

CktCommandStack::~CktCommandStack()
{
    Clear();
}

std::unique_ptr<CktCommand> CktCommandStack::Pop()
{
    TL_ASSERT(!m_records.empty());
    std::unique_ptr<CktCommand> record = std::move(m_records.back());
    m_records.pop_back();
    return record;
}

void CktCommandStack::Push(std::unique_ptr<CktCommand> record, uint32_t limit)
{
    TL_ASSERT(record != nullptr);
    m_records.push_back(std::move(record));
    // With a limit of 0 the record just pushed is deleted too.
    while (m_records.size() > limit)
        m_records.pop_front();
}

void CktCommandStack::Clear()
{
    // The newest first, each gone before the next is touched.
    while (!m_records.empty())
        m_records.pop_back();
}
