/*
 * Brackets a style sheet change with two copies of the whole sheet. The outermost scope takes the
 * first copy when it opens and the second when it closes, and if they differ it gives both to a
 * callback on the document's command processor. That callback swaps the fitting copy into the map
 * on undo and redo.
 */
#include "CktStyleSheetUndo.h"

#include "CktCommandCallback.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktStyleGroupProperty.h"

namespace CktStyleSheetUndoDetail {

// Counts the scopes open on this thread; the one that finds it at 0 is the outermost and does the
// copying.
thread_local int t_openScopes = 0;

CktStyleGroupProperty* CopyOfSheet(CktDocument* document)
{
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    CktStyleGroupProperty* sheet = map != nullptr ? map->GetStyleGroupProperty() : nullptr;
    return sheet != nullptr ? static_cast<CktStyleGroupProperty*>(sheet->Clone()) : nullptr;
}

// Sheets are compared by their serialised XML. Two missing sheets count as equal, a missing and a
// present one as different.
bool SameSheet(CktStyleGroupProperty* one, CktStyleGroupProperty* other)
{
    if (one == nullptr || other == nullptr)
        return one == other;
    return one->WriteToXmlString(false, nullptr) == other->WriteToXmlString(false, nullptr);
}

// Puts the sheet before the change back after undo has taken back the rest, and the sheet
// after it back before redo replays the rest.
class StyleSheetCallback : public CktCommandCallback {
public:
    StyleSheetCallback(CktDocument* document, CktStyleGroupProperty* before, CktStyleGroupProperty* after)
        : m_pDocument(document), m_pBefore(before), m_pAfter(after)
    {
    }
    ~StyleSheetCallback() override
    {
        if (m_pBefore != nullptr)
            m_pBefore->Delete();
        if (m_pAfter != nullptr)
            m_pAfter->Delete();
    }
    void OnAfterUndo() override { Restore(m_pBefore); }
    void OnBeforeRedo() override { Restore(m_pAfter); }
    bool IsUndoing() const override { return true; }

private:
    void Restore(CktStyleGroupProperty* sheet)
    {
        CktMap* map = m_pDocument->GetMap();
        // The map gets a fresh clone each time, so the callback keeps its own copy for the next
        // undo or redo and can delete it in its destructor.
        if (map != nullptr && sheet != nullptr)
            map->SetStyleGroupProperty(static_cast<CktStyleGroupProperty*>(sheet->Clone()));
    }

    CktDocument* m_pDocument;
    CktStyleGroupProperty* m_pBefore;
    CktStyleGroupProperty* m_pAfter;
};

}  // namespace CktStyleSheetUndoDetail

CktStyleSheetUndo::CktStyleSheetUndo(CktDocument* document)
    : m_pDocument(document), m_outermost(CktStyleSheetUndoDetail::t_openScopes == 0)
{
    ++CktStyleSheetUndoDetail::t_openScopes;
    if (m_outermost)
        m_pBefore = CktStyleSheetUndoDetail::CopyOfSheet(document);
}

CktStyleSheetUndo::~CktStyleSheetUndo()
{
    --CktStyleSheetUndoDetail::t_openScopes;
    if (!m_outermost)
        return;
    CktStyleGroupProperty* after = CktStyleSheetUndoDetail::CopyOfSheet(m_pDocument);
    CktCommandProcessor* processor = m_pDocument != nullptr ? m_pDocument->GetCommandProcessor() : nullptr;
    // Nothing is recorded while an undo or redo is running or when the sheet is unchanged; both
    // copies are then still owned here and must be deleted.
    if (processor == nullptr || processor->IsUndoingOrRedoing() || CktStyleSheetUndoDetail::SameSheet(m_pBefore, after)) {
        if (m_pBefore != nullptr)
            m_pBefore->Delete();
        if (after != nullptr)
            after->Delete();
        return;
    }
    // From here the callback owns both copies.
    processor->AddCallback(new CktStyleSheetUndoDetail::StyleSheetCallback(m_pDocument, m_pBefore, after));
}
