// Copies objects to the pasteboard: the internal clip with renewed ids, and text and RTF
// outlines of the copied topics. Records no change.
#pragma once

#include "CktObjectCollectionCommand.h"
#include "CktObjectModelCommand.h"

class CktClipboard;
class CktClipboardGraphicsRenderer;

class CktCopyCommand : public CktObjectCollectionCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktCopyCommand)
public:
    explicit CktCopyCommand(CktDocument* document);
    CktCopyCommand(CktDocument* document, CktDataModelObject* object);
    CktCopyCommand(CktDocument* document, CktClipboard* clipboard, CktDataModelObject* object);
    CktCopyCommand(CktDocument* document, CktClipboard* clipboard, CktDataModelObjectCollection* collection);
    ~CktCopyCommand() override;

    void Execute() override;
    void ExecuteOnObject(CktDataModelObject* object) override;
    bool IsExecutable() override { return CanExecute(); }

    void SetAnchorObject(CktDataModelObject* object) { m_pAnchor = object; }
    // The last run wrote the clip whole; when it did not, the pasteboard was left as it was.
    bool IsWritten() const { return m_written; }
    // Makes the picture other programs receive; none by default.
    void SetGraphicsRenderer(CktClipboardGraphicsRenderer* renderer) { m_pGraphicsRenderer = renderer; }

private:
    void Initialize(CktClipboard* clipboard);

    CktClipboard* m_pClipboard = nullptr;
    CktClipboardGraphicsRenderer* m_pGraphicsRenderer = nullptr;
    CktDataModelObject* m_pAnchor = nullptr;
    bool m_written = false;
};
