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

    bool IsScheduled() const { return m_processSelectionScheduled; }
    bool IsCollecting() const { return m_selectionCommand != nullptr; }
    bool HasSliceTimer() const { return m_selectionChangedTimer != 0; }

    // The panel's changes to every selected topic, as one text-modification command; topics
    // that already look so are left out. False when no topic changed.
    bool ChangeFontAndAttributes(const TlFontManager::Changes& changes);
    // Sets on the target what the changes make different from the old font and attributes.
    static bool ApplyChanges(CktTextFormatTarget* target, const std::optional<TlFont>& oldFont,
                             const TlTextAttributes& oldAttributes, const TlFontManager::Changes& changes);

private:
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
