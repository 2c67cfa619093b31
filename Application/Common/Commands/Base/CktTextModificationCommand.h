// The font changes that the map view's font panel makes to several topics, as one undo step.
#pragma once

#include "CktCommandContainer.h"

class CktTextModificationCommand : public CktCommandContainer {
public:
    explicit CktTextModificationCommand(CktDocument* document);
    ~CktTextModificationCommand() override;
};
