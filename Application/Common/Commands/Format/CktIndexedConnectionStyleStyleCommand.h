// The arrowhead of one relationship end (0 first, 1 second) in the style.
#pragma once

#include "CktConnectionStyleProperty.h"
#include "CktStyleCommand.h"

// Both accessors read and write m_connectionShape through the base, naming the same property class
// whose type map the constructor hands over; change one and the other must follow.
class CktIndexedConnectionStyleStyleCommand : public CktStyleCommand {
    using P = CktConnectionStyleProperty;

public:
    CktIndexedConnectionStyleStyleCommand(uint32_t index, CktDocument* document, EktStyleDefaults kind, uint32_t level);
    ~CktIndexedConnectionStyleStyleCommand() override;

    EktConnectionShape GetConnectionShape() const { return GetMember<P, &P::m_connectionShape>(); }
    void SetConnectionShape(EktConnectionShape value) { SetMember<P, &P::m_connectionShape>(value); }
};
