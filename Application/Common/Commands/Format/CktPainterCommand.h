// The painter state's command: paints the format and the layout of a source onto targets, then
// selects the painted objects and adjusts their sub-topics growth.
#pragma once

#include "CktCommand.h"

#include <memory>

class CktDataModelObject;
class CktDataModelObjectCollection;
class CktPaintFormatCommand;
class CktPaintLayoutCommand;

class CktPainterCommand : public CktCommand {
public:
    CktPainterCommand(CktDocument* document, CktDataModelObject* source, CktDataModelObjectCollection* targets);
    CktPainterCommand(CktDocument* document, CktDataModelObject* source, CktDataModelObject* target);
    ~CktPainterCommand() override;

    void SetSelectPainted(bool select) { m_selectPainted = select; }
    void Execute() override;

private:
    std::unique_ptr<CktPaintFormatCommand> m_format;
    std::unique_ptr<CktPaintLayoutCommand> m_layout;
    bool m_selectPainted = true;
};
