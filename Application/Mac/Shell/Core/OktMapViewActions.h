// The map view's action table: every menu, context-menu and toolbar action of a map window by
// name, with the binder handler that runs it and the update handler that validates it. A tagged
// action turns the item's tag into a command id by adding its base. Validation follows a fixed
// order: Undo and Redo of the inline editor, actions with nothing to run yet (numbering among
// them), Insert Sibling After outside the key window, no binders, then the update handler
// (enabled when it has none).
#pragma once

#include "CString.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CCmdUI;
class CktDocumentCommandBinder;
class CktMapViewCommandBinder;

class OktMapViewActions {
public:
    using PerformHandler = void (*)(OktMapViewActions& actions, int32_t id);
    using UpdateHandler = void (*)(OktMapViewActions& actions, CCmdUI* commandUi);

    struct Entry {
        const char* name;
        // Added to the tag; 0 for an untagged action, or the fixed id of an untagged item.
        int32_t idBase;
        // Tags 0 to tagCount - 1; 0 for an untagged action.
        int32_t tagCount;
        // The item shows a check mark.
        bool checkable;
        // Null: nothing in the program runs it yet; the item stays disabled.
        PerformHandler perform;
        UpdateHandler update;
    };

    // What validation gives an item.
    struct State {
        bool enabled = false;
        bool checked = false;
        bool hasText = false;
        CString text;
    };

    struct Host {
        // Null while the view has no controller.
        std::function<CktMapViewCommandBinder*()> mapBinder;
        std::function<CktDocumentCommandBinder*()> documentBinder;
        // The view's window is the key window.
        std::function<bool()> isKeyWindow;
        // While a topic is edited in place, Undo and Redo belong to the inline editor's own
        // history: whether it can undo (redo, when the flag is set) with the item's title, and
        // doing it. Unset: the document's history, always.
        std::function<bool(bool redo, CString& title)> canUndoInline;
        std::function<void(bool redo)> undoInline;
    };

    explicit OktMapViewActions(Host host);

    static const std::vector<Entry>& GetTable();
    // Null for an unknown name.
    static const Entry* Find(const std::string& name);
    // "win.name" or "win.name-<tag>" of an action of the table; false for any other name.
    static bool SplitActionName(const std::string& detailed, std::string& name, int32_t& tag);
    // The window action's name of an entry's tag ("name-<tag>" for tagged entries).
    static std::string WindowActionName(const Entry& entry, int32_t tag);
    // The command id of a tag, or the entry's fixed id.
    static int32_t CommandId(const Entry& entry, int32_t tag);

    State Validate(const std::string& name, int32_t tag = 0);
    // Runs the action when validation enables it; false otherwise.
    bool Perform(const std::string& name, int32_t tag = 0);

    // A toolbar item by its identifier ("Zoom In Toolbar Item", ...): enabled as the update of
    // its action allows; items of other identifiers always, none without binders.
    bool ValidateToolbarItem(const std::string& identifier);

    // The item of a text label: adds the label to the selected topics, or removes it where they
    // all have it already.
    void ChangeTextMarker(const CString& label);
    // Whether every selected topic has the label (the item is checked).
    bool HasTextMarker(const CString& label);

    CktMapViewCommandBinder* MapBinder() const { return m_host.mapBinder ? m_host.mapBinder() : nullptr; }
    CktDocumentCommandBinder* DocumentBinder() const { return m_host.documentBinder ? m_host.documentBinder() : nullptr; }

private:
    // Undo or redo while the inline editor keeps its own history.
    bool IsInlineUndo(const std::string& name) const;

    Host m_host;
};
