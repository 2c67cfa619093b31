// The notes manager of the program: commands reach the notes pane of the main map window
// through it (copy and paste notes, find and replace in the notes).
#pragma once

#include "CktNotesManager.h"

#include <functional>

class OktMapWindowController;
class OktNotesViewController;

class OktNotesManager : public CktNotesManager {
public:
    // Answers the main map window, or null.
    explicit OktNotesManager(std::function<OktMapWindowController*()> mainWindow);
    ~OktNotesManager() override;

    CktTopic* GetCurrentTopic() override;
    void SetCurrentTopic(CktTopic* topic) override;
    void SaveNotes() override;
    bool GetSelectedRange(uint32_t& start, uint32_t& end) override;
    void SetSelectedRange(uint32_t start, uint32_t end) override;
    void CopyAllNotes() override;
    void PasteAtEnd() override;
    bool CanPaste() override;

protected:
    bool GetContent(CString& text) override;
    void ShowNotes() override;
    bool ReplaceRange(uint32_t start, uint32_t end, const CString& text) override;

private:
    // The pane of the main window once it was made, or null.
    OktNotesViewController* Pane() const;

    std::function<OktMapWindowController*()> m_mainWindow;
};
