// The notes manager of the program: commands reach the notes pane of the main map window
// through it (copy and paste notes, find).
#pragma once

#include "CktNotesManager.h"

#include <functional>

class OktMapWindowController;

class OktNotesManager : public CktNotesManager {
public:
    // Answers the main map window, or null.
    explicit OktNotesManager(std::function<OktMapWindowController*()> mainWindow);
    ~OktNotesManager() override;

    void SetCurrentTopic(CktTopic* topic) override;
    void CopyAllNotes() override;
    void PasteAtEnd() override;
    bool CanPaste() override;

private:
    std::function<OktMapWindowController*()> m_mainWindow;
};
