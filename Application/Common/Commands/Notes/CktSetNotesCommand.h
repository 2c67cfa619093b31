// Writes the notes of a topic through the notes view's writer, as one undoable change.
#pragma once

#include "CktCommand.h"

#include <cstdint>

class CktTopic;
class CktTopicNotesWriter;

class CktSetNotesCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktSetNotesCommand)
public:
    // The document is the topic's; the writer is not owned.
    CktSetNotesCommand(CktTopic* topic, CktTopicNotesWriter* writer);
    ~CktSetNotesCommand() override;

    int32_t GetResult() const { return m_result; }

    bool CanExecute() override;
    void Execute() override;

private:
    CktTopic* m_pTopic;
    CktTopicNotesWriter* m_pWriter;
    int32_t m_result = 0;
};
