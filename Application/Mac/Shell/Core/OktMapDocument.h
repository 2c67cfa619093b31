// One open document of the application (maps and the other kinds the program opens): reads
// its file through the open or new-document command, writes it safely, reverts, keeps its
// edited state and asks to save before it closes. It owns the host document, which owns the
// platform-neutral document, and its window controller.
#pragma once

#include <AppKit/TlFileDialog.h>
#include <AppKit/TlPrintInfo.h>

#include <memory>
#include <string>
#include <vector>

class CktCppMapDocument;
class CktDocument;
class OktCustomPageSetupPanel;
class OktDocumentController;
class OktMapWindowController;
class OktSelectionProxy;

class OktMapDocument {
public:
    // Posted with the document before every save.
    static constexpr const char* kDocumentWillSaveNotification = "KTDocumentWillSaveNotification";
    // Posted with the document when spelling while typing is switched; user information
    // "newValue" is the new setting ("1" or "0").
    static constexpr const char* kShowSpellingChangedNotification = "ShowSpellingChangedNotification";

    enum SaveAnswer { kSave = 0, kDontSave = 1, kCancel = 2 };

    explicit OktMapDocument(OktDocumentController* controller);
    ~OktMapDocument();
    OktMapDocument(const OktMapDocument&) = delete;
    OktMapDocument& operator=(const OktMapDocument&) = delete;

    CktDocument* GetInternalDocument() const;
    CktCppMapDocument* GetCppMapDocument() const { return m_cppMapDocument.get(); }
    OktMapWindowController* GetWindowController() const { return m_windowController.get(); }
    OktDocumentController* GetDocumentController() const { return m_controller; }
    // What the inspector shows of the selection; made on first use once the window exists, null
    // before.
    OktSelectionProxy* GetInspectorProxy();

    // Reads the file: a template (by its extension, or the file named as new-document template)
    // becomes a new untitled map, anything else opens as itself. False when the command failed;
    // its storage host has reported why.
    bool ReadFromPath(const std::string& path);
    // An untitled map from the template file (a map template or a plain map).
    bool ReadUntitled(const std::string& templatePath);
    static bool IsTemplatePath(const std::string& path);
    // Makes and shows the window; a map without a file then selects its first visible topic.
    void MakeWindowControllers();
    // The first topic the active view shows becomes the selection.
    void SelectFirstVisibleTopic();
    // The window was destroyed from outside: it goes with its controller now, and the document
    // closes on the next pass of the main loop as a closed window closes it, asking about changes;
    // kept open, it shows in a new window.
    void WindowDestroyed();

    const std::string& GetFilePath() const { return m_path; }
    // The file's name, or "Untitled" with its number; with the read-only mark when the map is
    // read-only.
    std::string GetDisplayName() const;
    // Opened from a file it may not write: held by another user, read through a transformation,
    // or opened without its modify password.
    bool IsReadOnly() const;
    void SetUntitledNumber(int number) { m_untitledNumber = number; }
    int GetUntitledNumber() const { return m_untitledNumber; }
    bool IsEdited() const { return m_edited; }
    void UpdateChangeCount(bool edited);

    // Whether the document has a file it may be saved to as it is: it is not untitled, not
    // read-only and not a map read from plain XML.
    bool CanSaveInPlace() const;
    // Saves to the document's file, or asks for one when it has none or cannot be written
    // there; false when nothing was saved.
    bool Save();
    bool SaveAs();
    // Writes to the path (a new file beside it, then renamed over it), commits what is pending
    // first, and on success the document takes the path. False on failure, reported.
    bool SaveToPath(const std::string& path);
    // Exports a copy in another format through the export panel; the document keeps its file.
    // False when cancelled or failed (the failure is shown).
    bool Export();
    // The print info, brought up to date from the map's stored page setup when there is a map.
    TlPrintInfo GetPrintInfo();
    // Takes the print info and stores its page setup into the map as one command.
    void SetPrintInfo(const TlPrintInfo& info);
    // The page setup dialog; accepted, its values are stored into the map. False when cancelled.
    bool RunPageLayout();
    // Prints the map through the print dialog, or, given a path, into that PDF file without
    // asking. False when nothing was printed; a failure is shown.
    bool Print(const std::string& pdfPath = std::string());
    // The print info keys of the program.
    static constexpr const char* kFitToOnePageKey = "TLPrintOption_FitToOnePage";
    static constexpr const char* kAutoOrientKey = "TLPrintOption_AutoOrient";

    // Reads the file again into a new document, asking first when the map has changes; on
    // failure the window stays as it was. False when not reverted.
    bool Revert();
    // When edited, asks whether to save: true when the document may close now.
    bool CanClose();
    // The question of CanClose; tests replace it.
    static SaveAnswer (*s_askToSave)(OktMapDocument* document);
    // The save panel of SaveAs, opened in the folder with the name: the chosen path, empty when
    // cancelled. Tests replace it.
    static std::string (*s_runSavePanel)(OktMapDocument* document, const std::string& folder, const std::string& name);
    // The kinds of map the save panel offers (map, template, map as XML), and the one a name's
    // extension gives (the map when none does).
    static std::vector<TlFileDialog::Format> SaveFormats();
    static size_t SaveFormatOf(const std::string& name);

    // The "TopicIdKey" of a line of TextDump: the line's byte range and its topic's id text.
    struct TopicIdRange {
        size_t start;
        size_t length;
        std::string topicId;
    };
    // Auto-save: while the map has changes, a recovery copy is written once the interval of the
    // options has passed since the first change not in it; saving, reverting or closing the map
    // removes it. False when nothing was written.
    bool WriteRecoveryCopy();
    const std::string& GetRecoveryId() const { return m_recoveryId; }
    bool IsAutoSaveScheduled() const { return m_autoSaveSource != 0; }
    // Reads a recovery copy into this new document, which keeps the copy as its own and has
    // changes. As the original, it takes the map's own file (when the copy has one); otherwise
    // it is untitled, its links still relative to the original's folder.
    bool ReadRecovered(const std::string& copyPath, const std::string& originalPath, const std::string& recoveryId,
                       bool asOriginal);

    // For debugging: one line per topic in map order, indented by depth, with the text's font
    // name and the topic's id, then the count. Each line's topic id goes into topicIds.
    std::string TextDump(std::vector<TopicIdRange>* topicIds = nullptr) const;

private:
    static SaveAnswer AskToSave(OktMapDocument* document);
    // The question of Revert: true to throw the changes away.
    bool AskToRevert();
    static std::string RunSavePanel(OktMapDocument* document, const std::string& folder, const std::string& name);
    // Subscribes the application and clears the undo history after reading.
    void DidRead();
    void ScheduleAutoSave();
    void CancelAutoSave();
    void RemoveRecoveryCopy();
    static int CloseAfterWindowGone(void* document);

    OktDocumentController* m_controller;
    std::unique_ptr<CktCppMapDocument> m_cppMapDocument;
    std::unique_ptr<OktMapWindowController> m_windowController;
    std::unique_ptr<OktSelectionProxy> m_inspectorProxy;
    std::string m_path;
    TlPrintInfo m_printInfo;
    std::unique_ptr<OktCustomPageSetupPanel> m_customPageSetupPanel;
    int m_untitledNumber = 1;
    bool m_edited = false;
    std::string m_recoveryId;
    unsigned m_autoSaveSource = 0;
    // The close after the window was destroyed, pending; the application is held meanwhile.
    unsigned m_windowGoneSource = 0;
    bool m_changedSinceRecovery = false;
    // A store of this document is running (its error alerts run the main loop).
    bool m_storing = false;
};
