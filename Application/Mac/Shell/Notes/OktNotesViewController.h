// The notes pane of a map window: the title of the topic whose notes are shown, a row of format
// buttons and the notes text view. It is the notes view controller's host, saves the notes when
// the keyboard leaves the text, takes the formatting keys while the text has the keyboard, and
// follows clicked links.
#pragma once

#include "CktNotesViewHost.h"

#include <cstdint>
#include <memory>
#include <string>

typedef struct _GtkWidget GtkWidget;
struct __CFString;
class CktCppNotesViewController;
class CktDocument;
class OktHyperlinkDialogController;
class CktTopic;
class OktNotesView;

class OktNotesViewController : public CktNotesViewHost {
public:
    OktNotesViewController();
    ~OktNotesViewController() override;
    OktNotesViewController(const OktNotesViewController&) = delete;
    OktNotesViewController& operator=(const OktNotesViewController&) = delete;

    GtkWidget* GetWidget() const { return m_pane; }
    OktNotesView* GetNotesView() const { return m_notesView.get(); }
    // Null until the pane was first shown.
    CktCppNotesViewController* GetController() const { return m_controller.get(); }

    bool IsVisible() const;
    // Showing follows the document's selection; the document is the window's.
    void SetVisible(bool visible, CktDocument* document);
    // Shows the pane and gives its text the keyboard.
    void Edit(CktDocument* document);
    // Writes edited notes; false when that failed (reported).
    bool SaveNotes();
    // The window closes.
    void Uninitialize();
    // Spelling while typing follows the "ShowSpellingChangedNotification" of the window's map
    // document; the notes are checked in the document's language.
    void ObserveSpellingOf(const void* mapDocument);
    void HandleShowSpellingChanged();
    void DocumentLanguageChanged(CktDocument* document);
    // For the notes manager: shows the pane with the topic's notes (the edited notes of the
    // topic shown before are saved first); copies the whole notes text keeping the selection;
    // pastes at the end of the text; whether a paste can be taken.
    void ShowTopic(CktDocument* document, CktTopic* topic);
    void CopyAll();
    void PasteAtEnd();
    bool CanPaste();
    // The text's context menu: the notes are saved first; while notes can be printed the notes
    // items go in before the menu's first separator.
    void AddContextMenuItems(GtkWidget* popup);
    // The key of the window while the notes text has the keyboard: true when it was taken.
    bool HandleKey(unsigned keyval, unsigned modifiers);
    // Opens the hyperlink sheet on the text's selection (or its insertion point) when the text
    // is editable.
    void OrderFrontLinkPanel() { AskForLink(); }

    // CktNotesViewHost
    void GetRichText(CktNotesRichText& text) override;
    void SetRichText(const CktNotesRichText& text) override;
    bool IsEdited() override;
    void SaveDone() override;
    void PicturesStored(const std::vector<CktNotesPicture>& pictures) override;
    void SetEditable(bool editable) override;
    void SetTitle(const std::string& title) override;
    void ReportSaveFailure(const std::string& message) override;
    void ScheduleSelectionChanged() override;

    // The end of the hyperlink sheet: 1 links the selection, or inserts the link's text at the
    // insertion point; -1 removes the selection's links.
    void HyperlinkSheetDidEnd(const OktHyperlinkDialogController& sheet, int32_t code);

private:
    void FollowLink(const std::string& link);
    void AskForLink();
    void AskForPicture();
    GtkWidget* AddButton(GtkWidget* box, const char* icon, const char* label, const __CFString* tooltipKey, void (*clicked)(OktNotesViewController*));

    std::unique_ptr<OktNotesView> m_notesView;
    std::unique_ptr<CktCppNotesViewController> m_controller;
    GtkWidget* m_pane = nullptr;
    GtkWidget* m_title = nullptr;
    GtkWidget* m_linkButton = nullptr;
    unsigned m_selectionSource = 0;
    uint64_t m_spellingObserver = 0;
};
