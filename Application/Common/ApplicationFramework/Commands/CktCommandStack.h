// The undo or redo stack of a processor: records owned, the top at the tail.
#pragma once

#include "CObject.h"
#include "CktAssert.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

class CktCommand;

class CktCommandStack : public CObject {
    DECLARE_RUNTIME_CLASS(CktCommandStack)
public:
    CktCommandStack();
    ~CktCommandStack() override;
    CktCommandStack(const CktCommandStack&) = delete;
    CktCommandStack& operator=(const CktCommandStack&) = delete;

    bool IsEmpty() const { return m_records.empty(); }
    size_t GetCount() const { return m_records.size(); }
    // The stack must not be empty.
    CktCommand* GetTop() const
    {
        TL_ASSERT(!m_records.empty());
        return m_records.back().get();
    }
    // The stack must not be empty.
    std::unique_ptr<CktCommand> Pop();
    // Appends a record (never null), then deletes the oldest records while there are more than
    // the limit.
    void Push(std::unique_ptr<CktCommand> record, uint32_t limit);
    void Clear();

private:
    std::deque<std::unique_ptr<CktCommand>> m_records;
};
