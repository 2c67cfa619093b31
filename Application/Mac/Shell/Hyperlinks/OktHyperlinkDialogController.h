// The hyperlink sheet of a map window: the user picks a web page, a topic of this map or of
// another map file, a file or folder, or an e-mail address with a subject. The sheet works on one
// text, the link in URL form: the caller puts the current link in, runs the sheet, and at its end
// (1 OK, 0 Cancel, -1 Remove hyperlink) reads the new text back. The sheet changes nothing in
// the map itself.
#pragma once

#include "CString.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _GtkWindow GtkWindow;
class CktAutoDocument;
class CktDocument;
class OktTopic;

class OktHyperlinkDialogController {
public:
    enum : int32_t { kWebPagePane = 0, kTopicPane = 1, kFileOrFolderPane = 2, kEmailPane = 3 };
    enum : int32_t { kEndRemove = -1, kEndCancel = 0, kEndOk = 1 };
    using Delegate = std::function<void(OktHyperlinkDialogController& sheet, int32_t code)>;

    OktHyperlinkDialogController(GtkWindow* mainWindow, CktDocument* document);
    ~OktHyperlinkDialogController();
    OktHyperlinkDialogController(const OktHyperlinkDialogController&) = delete;
    OktHyperlinkDialogController& operator=(const OktHyperlinkDialogController&) = delete;

    void SetHyperlinkString(const CString& text) { m_hyperlinkString = text; }
    const CString& GetHyperlinkString() const { return m_hyperlinkString; }
    // Told of the end of the sheet; cleared once told.
    void SetDelegate(Delegate delegate) { m_delegate = std::move(delegate); }
    // The text of the topic an OK linked to; cleared when the sheet begins.
    const CString& GetSelectedTopicName() const { return m_selectedTopicName; }

    // Fills the sheet from the hyperlink string: its pane and the values of that pane.
    void BeginSheet();
    // Begins the sheet, shows it over the map window and runs it until it ends.
    void RunSheet();
    // Whether the sheet began with a link (the Remove hyperlink button).
    bool IsRemoveEnabled() const { return m_removeEnabled; }

    int32_t GetLinkToPopupIndex() const { return m_linkToPopupIndex; }
    void SetLinkToPopupIndex(int32_t index) { m_linkToPopupIndex = index; }
    const CString& GetWebpageURLString() const { return m_webpageURLString; }
    void SetWebpageURLString(const CString& text) { m_webpageURLString = text; }

    // The other map, empty for this map. Setting a path opens that map as the browser's root;
    // false, with the path empty again, when it does not open.
    const CString& GetTopicFilePathString() const { return m_topicFilePathString; }
    bool SetTopicFilePathString(const CString& path);
    int32_t GetThisOrOtherMapRadioIndex() const { return m_topicFilePathString.IsEmpty() ? 0 : 1; }
    // 0 goes back to this map; 1 asks the view to choose the other map's file.
    void SetThisOrOtherMapRadioIndex(int32_t index);
    void SetChooseOtherMap(std::function<void()> choose) { m_chooseOtherMap = std::move(choose); }
    // A file picked for the other map's well: refused (false) when it is this map's own file.
    bool IsAcceptableOtherMap(const std::vector<std::string>& paths) const;

    // The central topic of the map being browsed.
    OktTopic* GetRootTopic() const { return m_rootTopic.get(); }
    // The topics that have a bookmark, in the map's order, labelled with the bookmark name.
    const std::vector<std::unique_ptr<OktTopic>>& GetLabeledTopics();
    int32_t GetShowOnlyLabeledCheckboxState() const { return m_showOnlyLabeledCheckboxState; }
    void SetShowOnlyLabeledCheckboxState(int32_t state);
    // The labeled topics in labeled mode, else the root topic alone; empty without a root.
    std::vector<OktTopic*> GetTopicBrowserContent();
    // Tree mode: the path from the root ([0] is the root, [0, 2] its third sub-topic); labeled
    // mode: the row. Empty: nothing selected.
    const std::vector<int32_t>& GetTopicSelectionIndexPath() const { return m_topicSelectionIndexPath; }
    void SetTopicSelectionIndexPath(std::vector<int32_t> path) { m_topicSelectionIndexPath = std::move(path); }
    // The entry the selection names; null when it names none.
    OktTopic* GetSelectedEntry();

    const CString& GetFileFolderPathString() const { return m_fileFolderPathString; }
    void SetFileFolderPathString(const CString& path) { m_fileFolderPathString = path; }
    int32_t GetFileAbsoluteCheckboxState() const { return m_fileAbsoluteCheckboxState; }
    void SetFileAbsoluteCheckboxState(int32_t state) { m_fileAbsoluteCheckboxState = state; }
    const CString& GetEmailAddressString() const { return m_emailAddressString; }
    void SetEmailAddressString(const CString& text) { m_emailAddressString = text; }
    const CString& GetEmailSubjectString() const { return m_emailSubjectString; }
    void SetEmailSubjectString(const CString& text) { m_emailSubjectString = text; }

    bool IsOkButtonEnabled();
    // Makes the link of the chosen pane into the hyperlink string and ends the sheet with 1.
    // A web address that makes no URL is reported and leaves the sheet open: false.
    bool OkButtonAction();
    void CancelButtonAction() { End(kEndCancel); }
    void RemoveHyperlinkButtonAction() { End(kEndRemove); }
    // Tells the delegate, then clears the root topic, the hyperlink string and the delegate.
    void End(int32_t code);

    // The hyperlink sheet of the window showing the document; null when none shows it.
    static OktHyperlinkDialogController* ForDocument(CktDocument* document);
    // Runs the sheet on the link of the selected topics and applies its end to them.
    static void RunOnSelection(CktDocument* document);
    // The end of the sheet for the selected topics: 1 sets the link made of the hyperlink string
    // with the selected topic name as its cached name, -1 removes their links.
    static void ApplyToSelection(CktDocument* document, const OktHyperlinkDialogController& sheet, int32_t code);

private:
    void SetRootTopicTo(CktDocument* document);
    void FillFromLink();
    OktTopic* SelectedTopicForLink();

    GtkWindow* m_mainWindow;
    CktDocument* m_document;
    Delegate m_delegate;
    std::function<void()> m_chooseOtherMap;
    CString m_hyperlinkString;
    CString m_selectedTopicName;
    bool m_removeEnabled = false;
    int32_t m_linkToPopupIndex = kWebPagePane;
    CString m_webpageURLString;
    CString m_topicFilePathString;
    std::unique_ptr<CktAutoDocument> m_autoDocument;
    std::unique_ptr<OktTopic> m_rootTopic;
    std::vector<std::unique_ptr<OktTopic>> m_labeledTopics;
    bool m_labeledTopicsBuilt = false;
    int32_t m_showOnlyLabeledCheckboxState = 0;
    std::vector<int32_t> m_topicSelectionIndexPath;
    CString m_fileFolderPathString;
    int32_t m_fileAbsoluteCheckboxState = 0;
    CString m_emailAddressString;
    CString m_emailSubjectString;
};
