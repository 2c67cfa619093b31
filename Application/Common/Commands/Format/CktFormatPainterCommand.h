// Puts the active map view into painter mode with the selected object as the source.
#pragma once

#include "CktCommand.h"

class CktFormatPainterCommand : public CktCommand {
public:
    explicit CktFormatPainterCommand(CktDocument* document);
    ~CktFormatPainterCommand() override;

    // One selected object, and not an empty floating topic.
    bool CanExecute() override;
    void Execute() override;
};
