// The inspector: one floating panel for the whole program, loaded from "Inspector.ui", whose
// controls are bound to the selection proxy of the main map document and so follow whichever
// map is in front. Without a main map the proxy of last resort stands in and every control
// shows nothing selected. While shown the panel listens to the proxies, which lets them gather.
#pragma once

#include "OktMeasurementFormatter.h"
#include "OktObservable.h"
#include "OktProxyValue.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

typedef struct _GtkBuilder GtkBuilder;
typedef struct _GtkWidget GtkWidget;
class CktInspectorAppOptionsWatcher;
class OktAttachmentController;
class OktBinding;
class OktBindingWaiter;
class OktColorWell;
class OktInspectorDebugPanel;
class OktInspectorTabButtons;
class OktMapDocument;
class OktNotesInspectorProxy;
class OktSelectionProxy;

// The controller is observable under the key "document": a value while a map is main, nothing
// otherwise.
class OktInspectorController : public OktObservable {
public:
    // Preference keys: whether the panel shows, its tab state and its frame.
    static const char* const kShowInspectorKey;
    static const char* const kTabStateKey;
    static const char* const kPositionKey;

    // Tab states ("General:FormatTab") of the arguments of ShowInspector.
    static std::string TabStateFor(int which);

    // What the shape pop-up offers for the five shape members (topic, callout, floating topic,
    // boundary, relationship): the items of the one kind that has a value, with its value
    // chosen (-1: none, for several values), and the key it writes; disabled with one empty
    // item for no kind or several kinds.
    struct ShapeMenu {
        std::vector<std::pair<int32_t, std::string>> items;
        int32_t selectedTag = -1;
        std::string key;
        bool enabled = false;
        // The selected objects of the one kind differ in shape: no item is chosen.
        bool multiple = false;
    };
    static ShapeMenu ComputeShapeMenu(const std::array<OktProxyValue, 5>& shapes,
                                      const std::array<std::vector<std::pair<int32_t, std::string>>, 5>& sources);

    static OktInspectorController& Shared();
    // The shared controller when it was made.
    static OktInspectorController* Existing();

    // The map whose selection the panel shows; null for none.
    void SetMainDocument(OktMapDocument* document);
    OktMapDocument* GetMainDocument() const { return m_mainDocument; }
    // The document closes: the panel lets go of it.
    void DocumentWillClose(OktMapDocument* document);

    OktSelectionProxy* GetSelectionProxy() const;
    OktSelectionProxy* GetProxyOfLastResort() const { return m_lastResort.get(); }
    OktNotesInspectorProxy* GetNotesProxy() const { return m_notesProxy.get(); }
    // The keyboard moved in the main window: while its notes view has it, the link controls show
    // the link under the notes selection.
    void MainWindowFocusChanged(GtkWidget* focus);
    bool AreLinksOnNotes() const { return m_linksOnNotes; }

    bool IsVisible() const;
    void ShowWindow();
    void ToggleInspector();
    // 1 format, 2 spacing, 3 notes, 4 and 5 link, 6 icon, 7 task; other values only show.
    void ShowInspector(int which);

    // The tab identifiers from the outermost tab inwards, joined by ":".
    std::string GetTabViewState() const;
    // With lastOnly only the innermost named tab changes.
    void SetTabViewState(const std::string& state, bool lastOnly = false);

    // The saved frame, tab and visibility are applied once a map is first main (at once when one
    // is main already).
    void ApplyPreferencesWhenDocument();
    void ApplyPreferences();
    // Stores the frame, the tab state and the visibility.
    void UpdatePreferences();

    OktProxyValue ValueForKey(const std::string& key) override;
    void SetValueForKey(const std::string&, const OktProxyValue&) override {}

    // The length fields show and read the unit chosen in the options.
    void UpdateMeasurementUnits();
    const OktMeasurementFormatter& GetMarginsFormatter() const { return m_marginsFormatter; }

    // The fill, line and text wells; editing text deactivates them.
    static constexpr int32_t kFormatColorWellTag = 3;
    // The well of a control by its id; null for none.
    OktColorWell* GetColorWell(const char* id) const;
    // The format well last activated; null when none or forgotten.
    OktColorWell* GetActiveColorWell() const { return m_activeColorWell; }
    bool IsFieldEditorActive() const { return m_fieldEditorActive; }

    // The buttons over the main tabs.
    OktInspectorTabButtons* GetTabButtons() const { return m_tabButtons.get(); }

    // The anchor of the inspector's page in the help book, opened by the panel's help button.
    static const char* const kHelpAnchor;
    void ShowInspectorHelp();
    // The notes view's table panel, for the notes being edited.
    void TableButtonAction();

    // A panel of what the followed proxy holds, for debugging; made on first use.
    static void ToggleDebugInfoPanel();
    OktInspectorDebugPanel& GetDebugInfoPanel();
    void ShowDebugInfoPanel();
    void HideDebugInfoPanel();

    OktAttachmentController* GetAttachmentController() const { return m_attachments.get(); }
    GtkWidget* GetPanel() const { return m_panel; }
    // A control of the panel by its id.
    GtkWidget* GetControl(const char* id) const;

private:
    OktInspectorController();
    ~OktInspectorController() override;
    void LoadPanel();
    // The tab buttons, the help button and the notes table button.
    void ConnectPanelButtons();
    // Pictures before the items of the pop-ups.
    void InsertMenuImages();
    void AttachFormatters();
    void WatchLeftMarginConfirmed();
    // The left margin field begins an edit: the value it starts from, nothing typed yet.
    static void BeginLeftMarginEdit(GtkWidget* field);
    // A key path "selectionProxy.<key>" or "notesProxy.<key>".
    void Bind(const char* id, int kind, const std::string& keyPath);
    // The controls now shown whose values changed while their pages were not.
    void ShowBindingsBehind();
    void WatchFocusOf(OktMapDocument* document, bool watch);
    void RebindAll();
    void UpdateShapeMenu();
    void ObserveShapes();
    void UpdateAttachments();
    // The colour wells, the text fields' focus and the rule between them.
    void MakeColorWells();
    void TextViewChanging(bool active);
    void ColorWellChanging(const void* well);
    void PanelFocusChanged(GtkWidget* focus);
    // At the top right of the screen.
    void EstablishInitialPosition();

    GtkBuilder* m_builder = nullptr;
    GtkWidget* m_panel = nullptr;
    std::unique_ptr<OktSelectionProxy> m_lastResort;
    std::unique_ptr<OktNotesInspectorProxy> m_notesProxy;
    bool m_linksOnNotes = false;
    unsigned long m_focusHandler = 0;
    OktMapDocument* m_mainDocument = nullptr;
    std::vector<std::unique_ptr<OktBinding>> m_bindings;
    std::unique_ptr<OktAttachmentController> m_attachments;
    // Margins and padding; the other lengths.
    OktMeasurementFormatter m_marginsFormatter;
    OktMeasurementFormatter m_unboundedFormatter;
    std::unique_ptr<CktInspectorAppOptionsWatcher> m_optionsWatcher;
    std::array<std::vector<std::pair<int32_t, std::string>>, 5> m_shapeSources;
    std::vector<uint64_t> m_shapeObservers;
    OktSelectionProxy* m_observedProxy = nullptr;
    std::string m_shapeKey;
    bool m_listening = false;
    bool m_fillingShapes = false;
    // The items the shape pop-up was last filled with, and whether it was.
    std::vector<std::pair<int32_t, std::string>> m_filledShapeItems;
    bool m_shapesFilled = false;
    bool m_placed = false;
    OktBindingWaiter* m_preferencesWaiter = nullptr;
    std::vector<std::pair<std::string, std::unique_ptr<OktColorWell>>> m_colorWells;
    OktColorWell* m_activeColorWell = nullptr;
    bool m_fieldEditorActive = false;
    // The panel's text field that has the keyboard; null for none.
    GtkWidget* m_focusedField = nullptr;
    std::vector<uint64_t> m_wellObservers;
    std::unique_ptr<OktInspectorTabButtons> m_tabButtons;
    std::unique_ptr<OktInspectorDebugPanel> m_debugPanel;
};
