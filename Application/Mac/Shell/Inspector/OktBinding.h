// Binds one control of a panel to a key of an observable object: the control shows the key's
// value and writes what the user changes back through the key. The placeholders show as an
// empty control: disabled for nothing selected or a value that does not apply, enabled and
// without a choice (or with the text "Multiple Values" as a hint) for several values. The object
// is found again by Rebind, so that one binding follows whichever object is current.
#pragma once

#include "OktProxyValue.h"

#include <cstdint>
#include <functional>
#include <string>

typedef struct _GtkWidget GtkWidget;
class OktObservable;

class OktBinding {
public:
    enum class Kind {
        // A combo box whose item ids are the values (integers, or texts for kComboText).
        kComboTag,
        kComboText,
        // A combo box with an entry: a list of numbers, or one typed (kept within 0 and 12).
        kComboNumber,
        kSpin,
        kEntry,
        kCheck,
        kColor,
        // A colour well shows the value as its special colour (automatic, none); writes nothing.
        kSpecialColor,
        // Shows the value as text; writes nothing.
        kLabel,
        // The control is enabled while the value is YES.
        kEnabled,
        // A notebook shows the page of the value's index.
        kPage,
        // A menu button shows the date; its pop-over's calendar chooses another day.
        kDate
    };
    using Resolver = std::function<OktObservable*()>;

    OktBinding(GtkWidget* widget, Kind kind, Resolver object, std::string key);
    ~OktBinding();
    OktBinding(const OktBinding&) = delete;
    OktBinding& operator=(const OktBinding&) = delete;

    GtkWidget* GetWidget() const { return m_widget; }
    const std::string& GetKey() const { return m_key; }
    // Observes the object the resolver gives now and shows its value.
    void Rebind();
    // With SetWaitsWhileHidden, a control on a notebook page that is not shown keeps what it
    // shows until Refresh finds it shown, or ShowIfBehind: measuring and restyling hidden
    // controls would hold up the shown ones.
    void Refresh();
    // Shows the value now when it changed while the control's page was not shown.
    void ShowIfBehind();
    bool IsBehind() const { return m_behind; }
    void SetWaitsWhileHidden(bool waits) { m_waitsWhileHidden = waits; }
    // What the control writes for what the user chose.
    void Write(const OktProxyValue& value);
    // The text a value shows as in a label or an entry.
    static std::string TextOf(const OktProxyValue& value);

private:
    void Show(const OktProxyValue& value);
    // The object's value now, whether or not the page is shown.
    void ShowCurrent();
    static void OnChanged(GtkWidget* widget, void* self);
    static GtkWidget* CalendarOf(GtkWidget* button);
    bool IsOnHiddenPage() const;

    GtkWidget* m_widget;
    Kind m_kind;
    Resolver m_resolver;
    std::string m_key;
    OktObservable* m_object = nullptr;
    uint64_t m_token = 0;
    // Set while the binding itself puts a value into the control.
    bool m_showing = false;
    // A spin field shows several values.
    bool m_showsMultiple = false;
    // The control has not shown the value since it changed.
    bool m_behind = false;
    bool m_waitsWhileHidden = false;
};
