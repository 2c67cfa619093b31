// What the inspector's notes and link controls show and edit while a notes view of the main
// window has the keyboard: the paragraph and colour formats of the view's selection and the
// link under it. Edits and selection changes before the main loop turns give one refresh.
#pragma once

#include "OktObservable.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CktDocument;
class OktNotesView;

class OktNotesInspectorProxy : public OktObservable {
public:
    OktNotesInspectorProxy();
    ~OktNotesInspectorProxy() override;

    // The view to follow and the document whose links it holds; null for none.
    void SetNotesView(OktNotesView* view, CktDocument* document);
    OktNotesView* GetNotesView() const { return m_notesView; }

    // Keys: "enabled", "tableButtonEnabled", "alignment", "bullets", "indent", "textColor",
    // "textColorType", "hilightColor", "hilightColorType", "hyperlinkModifyButtonEnabled" and the
    // hyperlink fields of the selection proxy. Colour types: 1 none, 2 automatic, 3 chosen.
    OktProxyValue ValueForKey(const std::string& key) override;
    void SetValueForKey(const std::string& key, const OktProxyValue& value) override;

    // Shows the followed view's table panel.
    void TableButtonAction();

    void DelayedRefresh();
    void Refresh();
    bool IsRefreshScheduled() const { return m_refreshSource != 0; }
    // The link under the selection: nothing for an insertion point.
    void UpdateHyperlinkFields();
    void SetHyperlinkSheetShowing(bool showing);

private:
    void Subscribe();
    void Unsubscribe();
    void SetField(const char* key, const OktProxyValue& value);
    static int OnRefresh(void* self);

    OktNotesView* m_notesView = nullptr;
    CktDocument* m_document = nullptr;
    unsigned m_refreshSource = 0;
    unsigned long m_changedHandler = 0;
    unsigned long m_markHandler = 0;
    bool m_hyperlinkSheetIsShowing = false;
    std::vector<std::pair<std::string, OktProxyValue>> m_fields;
    uint64_t m_sheetBeginObserver = 0;
    uint64_t m_sheetEndObserver = 0;
    uint64_t m_becomesEditableObserver = 0;
    uint64_t m_resignsEditableObserver = 0;
};
