// Copies objects to the pasteboard like copy, then deletes them; nothing is deleted unless the
// clip was written whole.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

#include <vector>

class CktClipboard;
class CktClipboardGraphicsRenderer;

class CktCutCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktCutCommand)
public:
    CktCutCommand(CktDocument* document, bool selectAfterCut);
    CktCutCommand(CktDocument* document, CktDataModelObjectCollection* collection, bool selectAfterCut);
    ~CktCutCommand() override;

    void Execute() override;
    void ExecuteOnObject(CktDataModelObject* object) override;
    bool IsExecutable() override { return CanExecute(); }

    void SetClipboard(CktClipboard* clipboard) { m_pClipboard = clipboard; }
    virtual void SetSelectAfterCut(bool select) { m_selectAfterCut = select; }
    virtual bool GetSelectAfterCut() const { return m_selectAfterCut; }
    bool IsWritten() const { return m_written; }
    // Makes the picture other programs receive; none by default.
    void SetGraphicsRenderer(CktClipboardGraphicsRenderer* renderer) { m_pGraphicsRenderer = renderer; }

private:
    void Initialize(bool selectAfterCut);

    CktClipboard* m_pClipboard = nullptr;
    CktClipboardGraphicsRenderer* m_pGraphicsRenderer = nullptr;
    CktClipboard* m_pRunning = nullptr;
    std::vector<CktDataModelObject*> m_cutObjects;
    bool m_selectAfterCut = false;
    bool m_written = false;
};
