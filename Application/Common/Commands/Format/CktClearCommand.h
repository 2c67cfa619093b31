// The clear-formatting action: clears the formats, then the topic layout, of the selection, as
// one undo step.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <memory>

class CktClearFormatsCommand;
class CktClearTopicLayoutCommand;

class CktClearCommand : public CktCommand, public CktObjectModelCommand {
public:
    explicit CktClearCommand(CktDocument* document);
    ~CktClearCommand() override;

    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    std::unique_ptr<CktClearFormatsCommand> m_formats;
    std::unique_ptr<CktClearTopicLayoutCommand> m_layout;
};
