// A user-interface command that follows the document's selection: its state flag is cleared
// whenever the selection changes.
#pragma once

#include "CObject.h"

class CCmdUI;
class CktCommand;
class CktDocument;
class CktEvent;

class CktUiCommandHandler : public CObject {
    DECLARE_RUNTIME_CLASS(CktUiCommandHandler)
public:
    explicit CktUiCommandHandler(CktDocument* document);
    ~CktUiCommandHandler() override;
    CktUiCommandHandler(const CktUiCommandHandler&) = delete;
    CktUiCommandHandler& operator=(const CktUiCommandHandler&) = delete;

    virtual void Execute() = 0;
    virtual void Update(CCmdUI* commandUi) = 0;

    // In the processor of the active view's document when there is an active view, else in the
    // handler's document's.
    void ProcessCommand(CktCommand* command);
    bool GetState() const { return m_state; }

protected:
    CktDocument* m_pDocument;
    bool m_state = false;

private:
    static void OnSelectionChanged(CktEvent* event, void* context);
};
