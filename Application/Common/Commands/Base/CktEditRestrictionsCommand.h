// Reads and writes the edit restrictions of one object, kept in a topic's model cache (not in
// the document, so changing them is never undone): 1 no delete or drag, 2 no insertion, 4 fill
// colour locked.
#pragma once

#include "CktCommand.h"

#include <cstdint>

class CktDataModelObject;

class CktEditRestrictionsCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktEditRestrictionsCommand)
public:
    enum : uint32_t { kNoDelete = 1, kNoInsertion = 2, kFillColorLocked = 4 };

    CktEditRestrictionsCommand(CktDocument* document, CktDataModelObject* object);
    ~CktEditRestrictionsCommand() override;

    uint32_t GetRestrictionMask() const { return m_mask; }
    void SetRestrictionMask(uint32_t mask) { m_mask = mask; }

    void Execute() override;

    // The mask of an object, read through a command built for it.
    static uint32_t GetRestrictionMask(CktDocument* document, CktDataModelObject* object);

private:
    CktDataModelObject* m_pObject;
    uint32_t m_mask = 0;
};
