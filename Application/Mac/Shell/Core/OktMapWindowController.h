// The window of one map document: the toolbar its description file gives, the map view in its
// scrolled canvas, the place of the side panels of later features, a bottom bar with the find
// field, the remove-filter button and the zoom, the title with the edited mark. It keeps the
// font panel in step with the selected topics while the window is the main one.
#pragma once

#include "ToolbarWindowController.h"

#include <AppKit/TlCanvasDelegate.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

typedef struct _GtkGesture GtkGesture;
typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;
class CString;
class CktEvent;
class DimmingPopUpButton;
class OktBottomToolbarController;
class OktHyperlinkDialogController;
class OktMapDocument;
class OktMapMarkerView;
class OktMapView;
class OktNotesViewController;
class OktScalePopup;
class OktWindow;
class OktSelectionAttributes;
class TlWindow;

class OktMapWindowController : public ToolbarWindowController {
public:
    explicit OktMapWindowController(OktMapDocument* document);
    ~OktMapWindowController() override;
    OktMapWindowController(const OktMapWindowController&) = delete;
    OktMapWindowController& operator=(const OktMapWindowController&) = delete;

    OktMapDocument* GetDocument() const { return m_document; }
    OktMapView* GetMapView() const { return m_mapView.get(); }
    TlWindow* GetWindow() const { return m_window.get(); }
    GtkWindow* GetGtkWindow() const;
    OktBottomToolbarController* GetBottomToolbarController() const { return m_bottomToolbarController.get(); }
    OktSelectionAttributes* GetSelectionAttributes() const { return m_selectionAttributes.get(); }
    // The notes pane below the map, hidden until the View menu or "Show Notes" shows it.
    OktNotesViewController* GetNotesViewController() const { return m_notes.get(); }
    void SetNotesShown(bool shown);
    // Shows the notes pane and gives its text the keyboard when it can be edited.
    void ShowNotes();
    // The divider between the map and the notes pane. Hiding it hides the pane, unless a double
    // click in it asked to keep it: that request is taken once and the pane stays, closed to
    // nothing under the divider, which a further double click opens again.
    void ShowSplitViewDivider();
    void HideSplitViewDivider();
    // A press in the divider: a double click shows or hides the notes and is taken (true); any
    // other click is left to the divider.
    bool DividerMouseDown(int clickCount);
    GtkWidget* GetNotesSplitView() const { return m_notesPaned; }
    // Asks whether the style file's styles replace the map's and,
    // when the user agrees, applies them; whether they were applied.
    bool UseStyleFromPath(const CString& path);
    // Lets the user choose a style file anywhere on the disk and uses its styles.
    void UseStylesFromFileAction();
    // The file chooser ended: code 1 with the chosen path uses its styles.
    void UseStyleFromOpenPanelDidEnd(int code, const std::string& path);
    // Spelling while typing. The window's switch hands the inverse of the map's setting on as
    // the document's "ShowSpellingChangedNotification", which the map stores and the notes
    // follow; while the notes text has the keyboard the switch is the notes text's own.
    void ToggleContinuousSpellChecking();
    bool IsContinuousSpellCheckingOn() const;
    void ShowSpellingChanged();
    // The spell checker's current language becomes the map's; the notes are checked in it.
    void SetDocLanguage();
    // The window's hyperlink sheet, made on first use with this window and document.
    OktHyperlinkDialogController* GetHyperlinkDialogController();

    void ShowWindow();
    // The title follows the document's name and edited state.
    void SynchronizeWindowTitle();
    std::string GetZoomText() const;
    OktScalePopup* GetScalePopup() const { return m_scalePopup.get(); }
    OktWindow* GetDocumentWindow() const { return m_documentWindow.get(); }
    // Before every save: what is pending in the window reaches the document, and the window's
    // frame is stored in the map (a new value only when it changed).
    void DocumentWillSave();
    // The window became the main one: the font panel shows and changes its selection.
    void WindowDidBecomeMain();

    // ToolbarWindowController
    std::string ToolbarConfigFile() const override { return "MapDocToolbarConfig"; }
    std::any ValueForKey(const std::string& key) override;
    void ToolbarWillAddItem(TlToolbar* toolbar, TlToolbarItem* item) override;
    bool ValidateToolbarItem(TlToolbarItem* item) override;
    bool PrintDocument() override;
    // Toolbar items and their pop-up menus run and validate the map view's actions ("zoomIn:" is
    // the action "zoomIn"); the fonts and colours items toggle the font panel.
    bool PerformAction(const std::string& action, int tag) override;
    bool ValidateAction(const std::string& action, int tag) override;

    // The window's actions and the toolbar's items take the states their update handlers give
    // now; ScheduleValidation does it once the main loop is idle, the toolbar's items before the
    // window's next frame.
    void ValidateActions();
    void ScheduleValidation();
    // The markers panel beside the map, made when first shown; each window has its own.
    void ShowMarkersPanel(bool shown);
    bool IsMarkersPanelShown() const;
    OktMapMarkerView* GetMarkersPanel() const { return m_markersPanel.get(); }
    // The menu-bar titles that the update handlers give, by window action name, after the last
    // validation.
    const std::map<std::string, std::string>& GetActionTitles() const { return m_titles; }

    // The stored window frame: a custom attribute of the central topic.
    static const char* const kWindowFrameName;
    static std::string GetWindowFrameNamespace();
    // "{{x, y}, {w, h}}", and back; reading answers false for text that gives no frame or the
    // zero frame.
    static std::string FrameToString(double x, double y, double width, double height);
    static bool FrameFromString(const std::string& text, double& x, double& y, double& width, double& height);
    // A stored frame made to fit the work area of a screen: rounded to whole points, no larger
    // than the area and wholly inside it. False for a frame that is not finite or has no size.
    static bool FitFrameToArea(TlRect& frame, const TlRect& area);
    // A window without a stored frame opens 4 points right of and below the top-left corner of
    // the screen's work area; each later one is cascaded from there.
    static constexpr int kWindowInset = 4;

protected:
    void ToolbarDidLoad(TlToolbar* toolbar) override;

private:
    void ZoomChanged();
    void InstallActions();
    void MakeToolbarOutlets();
    static void OnDocumentEvent(CktEvent* event, void* context);
    static bool IsPanelAction(const std::string& action);
    static std::string ActionName(const std::string& action);
    static int OnCenterMap(void* self);
    // Cut, Copy, Paste and Select All belong to the text widget that has the keyboard (the
    // inline editor's field or an entry of the window): that widget, or null.
    GtkWidget* TextWidgetFor(const std::string& name) const;
    // Insert and Modify Hyperlink link the notes text while the notes pane has the keyboard.
    bool IsNotesLinkAction(const std::string& name) const;
    bool NotesHaveKeyboard() const;
    // The text widget's action when one has the keyboard, the map's otherwise; false when the
    // map's did not run.
    bool PerformNamedAction(const std::string& name, int tag);
    // The window's keyboard moved: the actions follow, and an entry's selection is watched.
    void FocusChanged(GtkWidget* focus);
    void StopWatchingEntry();
    // Places the window where the map says it was; false when the map holds no frame.
    bool RestoreWindowFrame();
    void PlaceNewWindow();

    OktMapDocument* m_document;
    std::unique_ptr<TlWindow> m_window;
    // The document window's order lock and cascade; declared after the window it refers to.
    std::unique_ptr<OktWindow> m_documentWindow;
    std::unique_ptr<OktMapView> m_mapView;
    std::unique_ptr<OktBottomToolbarController> m_bottomToolbarController;
    std::unique_ptr<OktSelectionAttributes> m_selectionAttributes;
    std::unique_ptr<OktNotesViewController> m_notes;
    std::unique_ptr<OktHyperlinkDialogController> m_hyperlinkDialog;
    std::unique_ptr<DimmingPopUpButton> m_addTopicPopupButton;
    std::unique_ptr<DimmingPopUpButton> m_addBoundaryPopupButton;
    std::unique_ptr<DimmingPopUpButton> m_layoutPopupButton;
    std::unique_ptr<DimmingPopUpButton> m_zoomPopupButton;
    std::unique_ptr<DimmingPopUpButton> m_filterPopupButton;
    std::unique_ptr<DimmingPopUpButton> m_detailPopupButton;
    GtkWidget* m_content = nullptr;
    std::unique_ptr<OktScalePopup> m_scalePopup;
    GtkWidget* m_sidePanels = nullptr;
    GtkWidget* m_notesPaned = nullptr;
    GtkGesture* m_dividerClicks = nullptr;
    bool m_shouldHideSplitDivider = true;
    std::unique_ptr<OktMapMarkerView> m_markersPanel;
    // ValidateActions in its two parts: the toolbar's items, and the rest (menus, titles).
    void ValidateToolbar();
    void ValidateWindowActions();
    unsigned m_validationSource = 0;
    unsigned m_toolbarValidationSource = 0;
    // Going: nothing more is queued on the main loop.
    bool m_closing = false;
    // Removes the validations and the centring queued on the main loop.
    void RemoveQueuedWork();
    // What the window's title was last made from: the file, the untitled number, read-only.
    struct TitleSource {
        bool made = false;
        std::string path;
        int number = 0;
        bool readOnly = false;
    } m_titleSource;
    std::map<std::string, std::string> m_titles;
    void* m_subscribedDocument = nullptr;
    uint64_t m_willSaveObserver = 0;
    uint64_t m_spellingObserver = 0;
    unsigned m_centerSource = 0;
    GtkWidget* m_watchedEntry = nullptr;
    unsigned long m_watchedEntryHandler = 0;
};
