// Marks the cached sizes (and, when asked, the text sizes) of the topics of one map view for
// measuring again: all topics, or those strictly below a scope topic.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktTopic;
class CktView;

class CktInvalidateTopicsSizeCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktInvalidateTopicsSizeCommand)
public:
    // The active view.
    explicit CktInvalidateTopicsSizeCommand(CktDocument* document);
    CktInvalidateTopicsSizeCommand(CktDocument* document, int32_t viewIndex);
    CktInvalidateTopicsSizeCommand(CktDocument* document, CktTopic* scope, int32_t viewIndex);
    ~CktInvalidateTopicsSizeCommand() override;

    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }
    // A view that need not be among the document's views (the view runs it for itself).
    void SetView(CktView* view) { m_pView = view; }

    bool m_textToo = false;

private:
    void Attach(int32_t viewIndex);

    CktView* m_pView = nullptr;
    CktTopic* m_pScope = nullptr;
};
