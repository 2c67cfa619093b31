// Returns the colours, lines, shapes and text formats of objects to their style defaults; each
// part runs as a command of its own inside this one, only where it has something to reset.
#pragma once

#include "CktObjectCollectionCommand.h"

class CktClearFormatsCommand : public CktObjectCollectionCommand {
public:
    explicit CktClearFormatsCommand(CktDocument* document);
    ~CktClearFormatsCommand() override;

    void SetClearTextFormats(bool on) { m_clearTextFormats = on; }
    void SetClearColors(bool on) { m_clearColors = on; }
    void SetClearBoundaryColors(bool on) { m_clearBoundaryColors = on; }

    void ExecuteOnObject(CktDataModelObject* object) override;

private:
    bool m_clearTextFormats = true;
    bool m_clearColors = true;
    bool m_clearBoundaryColors = true;
};
