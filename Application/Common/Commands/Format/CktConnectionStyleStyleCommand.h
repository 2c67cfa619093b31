// Both arrowheads of the style's relationships, as one command over the two ends' defaults.
#pragma once

#include "CktCommandContainer.h"
#include "EktConnectionShape.h"
#include "EktStyleDefaults.h"

class CktIndexedConnectionStyleStyleCommand;

// Keeps a pointer to each child command besides adding it to the container, so that the accessors
// can reach a given end directly. Both pointers are set once, in the constructor, and stay the
// same afterwards.
class CktConnectionStyleStyleCommand : public CktCommandContainer {
public:
    CktConnectionStyleStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level);
    ~CktConnectionStyleStyleCommand() override;

    EktConnectionShape GetFirstConnectionShape() const;
    void SetFirstConnectionShape(EktConnectionShape shape);
    EktConnectionShape GetSecondConnectionShape() const;
    void SetSecondConnectionShape(EktConnectionShape shape);

private:
    CktIndexedConnectionStyleStyleCommand* m_pFirst;
    CktIndexedConnectionStyleStyleCommand* m_pSecond;
};
