// Keeps the shared font manager in step with the fonts and attributes of the selected topics'
// text, and applies the font panel's changes to them as one undo step. Collecting runs after
// the event that asked for it; while reduced interface fidelity is on it runs in time slices.
#pragma once

#include "AppKit/TlFontManager.h"

#include <cstdint>
#include <functional>
#include <optional>

class CktDocument;
class CktEvent;
class CktInlineEditor;
class CktSelectionCommand;
class CktTextFormatTarget;

class OktSelectionAttributes {
public:
    static constexpr double kTimeSlice = 1.0 / 120.0;

    struct Host {
        std::function<CktDocument*()> document;
        // The inline editor drives the font panel itself while it has the keyboard.
        std::function<bool()> isFieldEditorFirstResponder;
        // Microseconds of a monotonic clock.
        std::function<int64_t()> now;
    };

    OktSelectionAttributes(Host host, TlFontManager& fontManager);
    ~OktSelectionAttributes();
    OktSelectionAttributes(const OktSelectionAttributes&) = delete;
    OktSelectionAttributes& operator=(const OktSelectionAttributes&) = delete;

    // Hears the document's selection changes and text changes.
    void Attach(CktDocument* document);
    void Detach();

    void ScheduleProcessSelectionChanged();
    void SelectionChanged();
    void ProcessSelectionChanged();
    void ClearSelectionChangedInfo();
    void BeginReducedUIFidelity();
    void EndReducedUIFidelity();
    // The field editor opened or closed, or its selection or text changed. While it has the
    // keyboard the panel shows the attributes of its selected characters (with only a caret,
    // those of the character before it); once it closes, the map's selection again.
    void FieldEditorChanged();

    bool IsScheduled() const { return m_processSelectionScheduled; }
    bool IsCollecting() const { return m_selectionCommand != nullptr; }
    bool HasSliceTimer() const { return m_selectionChangedTimer != 0; }

    // The panel's changes to every selected topic, as one text-modification command; topics
    // that already look so are left out. False when no topic changed. While the field editor has
    // the keyboard they go to its selected characters instead.
    bool ChangeFontAndAttributes(const TlFontManager::Changes& changes);
    // The colour panel's colour: the edited text's selected characters while the field editor
    // has the keyboard, else the selected objects' fill. False when nothing changed.
    bool ChangeColor(const TlTextColor& color);
    // Sets on the target what the changes make different from the old font and attributes.
    static bool ApplyChanges(CktTextFormatTarget* target, const std::optional<TlFont>& oldFont,
                             const TlTextAttributes& oldAttributes, const TlFontManager::Changes& changes);

private:
    // Adds the runs of the string over [from, to).
    void AddRuns(const TlAttributedString& string, size_t from, size_t to);
    void AddRun(const TlTextAttributes& attributes);
    bool IsBothMultiple() const { return m_selectionFontMultiple && m_selectionFontAttributesMultiple; }
    // Tells the font manager what was collected.
    void Publish();
    // The inline editor while the field editor has the keyboard, else null.
    CktInlineEditor* ActiveEditor() const;
    static void OnDocumentEvent(CktEvent* event, void* context);
    static int OnScheduled(void* self);
    static int OnSlice(void* self);

    Host m_host;
    TlFontManager& m_fontManager;
    CktDocument* m_attached = nullptr;
    bool m_processSelectionScheduled = false;
    unsigned m_scheduledSource = 0;
    CktSelectionCommand* m_selectionCommand = nullptr;
    uint32_t m_selectionPosition = 0;
    uint32_t m_selectionMax = 0;
    std::optional<TlTextAttributes> m_selectionFontAttributes;
    bool m_selectionFontAttributesMultiple = false;
    std::optional<TlFont> m_selectionFont;
    bool m_selectionFontMultiple = false;
    TlFontManager::Summary m_summary;
    unsigned m_selectionChangedTimer = 0;
    bool m_reducedUIFidelity = false;
};
