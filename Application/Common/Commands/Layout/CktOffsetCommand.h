// Moves topics (their offset from the parent) and raises or lowers the offset priority of main
// and free-floating topics among their siblings.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

// Couples an x/y offset with a priority mode for the objects of a collection. Callers read or
// replace the offset through GetOffset and SetOffset, while the mode is chosen at construction,
// because no public setter exists for it. IsChanged reports a flag that callers can read but not
// set.
class CktOffsetCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktOffsetCommand)
public:
    // The fixed uint32_t base lets these unscoped values convert implicitly to the constructors'
    // priorityMode parameter.
    enum : uint32_t { kPriorityKeep = 0, kPriorityFirst = 1, kPriorityLast = 2 };

    CktOffsetCommand(CktDocument* document, uint32_t priorityMode);
    CktOffsetCommand(CktDocument* document, CktDataModelObject* object, uint32_t priorityMode);
    CktOffsetCommand(CktDocument* document, CktDataModelObjectCollection* collection, uint32_t priorityMode);
    ~CktOffsetCommand() override;

    void GetOffset(float& x, float& y) const
    {
        x = m_x;
        y = m_y;
    }
    void SetOffset(float x, float y);
    bool IsChanged() const { return m_changed; }

    void ExecuteOnObject(CktDataModelObject* object) override;
    bool IsExecutable() override { return CanExecute(); }

private:
    void Initialize(uint32_t priorityMode);
    void ApplyPriority(CktTopic* topic);

    float m_x = 0.0f;
    float m_y = 0.0f;
    bool m_changed = false;
    uint32_t m_priorityMode = kPriorityKeep;
};
