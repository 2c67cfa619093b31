/*
 * Carries values both ways between one GTK control and one key of an observed object. Towards the
 * control, a notification or Rebind leads through Refresh and ShowCurrent to Show, which has a
 * branch for each kind of control; a hidden page may put this off and leave m_behind set. Towards
 * the object, the control's signals all arrive in OnChanged, which reads the control, drops
 * unusable input and calls Write. m_showing joins the two paths: it is set while Show changes the
 * control, so that the signals this causes are not written back as the user's input.
 */
#include "OktBinding.h"

#include "CString.h"
#include "OktColorWell.h"
#include "OktMultipleValuesHint.h"
#include "OktObservable.h"

#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// A control is set only where it shows something else: setting a label, a choice or a hint
// again lays out and redraws the whole panel, though nothing on it changes.
namespace OktBindingShown {

void SetLabel(GtkWidget* label, const std::string& text)
{
    if (g_strcmp0(gtk_label_get_text(GTK_LABEL(label)), text.c_str()) != 0)
        gtk_label_set_text(GTK_LABEL(label), text.c_str());
}

// Minus one is GTK's index for no active row.
void ClearChoice(GtkWidget* combo)
{
    if (gtk_combo_box_get_active(GTK_COMBO_BOX(combo)) != -1)
        gtk_combo_box_set_active(GTK_COMBO_BOX(combo), -1);
}

// An entry without a placeholder gives null, which counts as the empty hint here, so clearing an
// absent hint does nothing.
void SetHint(GtkWidget* entry, const std::string& hint)
{
    const char* shown = gtk_entry_get_placeholder_text(GTK_ENTRY(entry));
    if (hint != (shown != nullptr ? shown : ""))
        gtk_entry_set_placeholder_text(GTK_ENTRY(entry), hint.c_str());
}

}  // namespace OktBindingShown

// The control must be complete before it is bound: a combo box with its entry, a menu button with
// its pop-over and calendar, as their inner widgets are looked up here. The value is shown at
// once, through Rebind at the end.
OktBinding::OktBinding(GtkWidget* widget, Kind kind, Resolver object, std::string key)
    : m_widget(widget), m_kind(kind), m_resolver(std::move(object)), m_key(std::move(key))
{
    // The binding's own reference keeps the widget's memory valid until the destructor has
    // disconnected the handlers.
    g_object_ref(m_widget);
    const char* signal = nullptr;
    switch (m_kind) {
    case Kind::kComboTag:
    case Kind::kComboText:
        signal = "changed";
        break;
    case Kind::kSpin:
        signal = "value-changed";
        break;
    case Kind::kEntry:
        signal = "activate";
        break;
    case Kind::kCheck:
        signal = "toggled";
        break;
    case Kind::kColor:
        signal = "color-set";
        break;
    default:
        break;
    }
    if (signal != nullptr)
        g_signal_connect(m_widget, signal, G_CALLBACK(&OktBinding::OnChanged), this);
    // Only the two kinds with a typed text get an entry here, and with it the handler for leaving
    // the field. For a combo box that is the inner entry, for an entry the widget itself.
    GtkWidget* entry = m_kind == Kind::kComboNumber ? gtk_bin_get_child(GTK_BIN(m_widget)) : m_kind == Kind::kEntry ? m_widget : nullptr;
    if (m_kind == Kind::kComboNumber) {
        g_signal_connect(m_widget, "changed", G_CALLBACK(+[](GtkComboBox* combo, gpointer self) {
                             // A choice from the list; typing waits for Return or leaving the field.
                             if (gtk_combo_box_get_active(combo) >= 0)
                                 OnChanged(GTK_WIDGET(combo), self);
                         }),
                         this);
        // The signal comes from the inner entry, but OnChanged expects the combo box, so the bound
        // widget is passed in its place.
        g_signal_connect_swapped(entry, "activate", G_CALLBACK(+[](OktBinding* self) { OnChanged(self->m_widget, self); }), this);
    }
    if (m_kind == Kind::kSpin) {
        // Several values show as an empty field, also when the field shows its value again
        // (when it is first realized).
        g_signal_connect(m_widget, "output", G_CALLBACK(+[](GtkSpinButton* spin, gpointer self) -> gboolean {
                             if (!static_cast<OktBinding*>(self)->m_showsMultiple)
                                 return FALSE;
                             gtk_entry_set_text(GTK_ENTRY(spin), "");
                             // TRUE tells the spin button that its text is already set, which
                             // keeps it from writing the number over the empty field.
                             return TRUE;
                         }),
                         this);
    }
    if (m_kind == Kind::kDate) {
        // A day chosen by the user, not one the binding shows.
        g_signal_connect_swapped(CalendarOf(m_widget), "day-selected", G_CALLBACK(+[](OktBinding* self) { OnChanged(self->m_widget, self); }), this);
    }
    if (entry != nullptr)
        g_signal_connect(entry, "focus-out-event", G_CALLBACK(+[](GtkWidget* widget, GdkEvent*, gpointer self) -> gboolean {
                             auto* binding = static_cast<OktBinding*>(self);
                             OnChanged(binding->m_kind == Kind::kEntry ? widget : binding->m_widget, self);
                             // FALSE lets the entry go on with its own handling of the lost focus.
                             return FALSE;
                         }),
                         this);
    Rebind();
}

// The observer goes first, so no notification can reach a binding that is being taken apart.
// Handlers on the inner entry or calendar have to be disconnected there, since they were not
// connected to m_widget.
OktBinding::~OktBinding()
{
    if (m_object != nullptr)
        m_object->RemoveObserver(m_token);
    g_signal_handlers_disconnect_by_data(m_widget, this);
    if (m_kind == Kind::kComboNumber)
        g_signal_handlers_disconnect_by_data(gtk_bin_get_child(GTK_BIN(m_widget)), this);
    if (m_kind == Kind::kDate)
        g_signal_handlers_disconnect_by_data(CalendarOf(m_widget), this);
    g_object_unref(m_widget);
}

// The object is not owned. It has to stay alive until a later Rebind has moved to another one or
// the binding is destroyed, because both call RemoveObserver on it. When the resolver gives the
// same object, the observer stays and only the value is shown again.
void OktBinding::Rebind()
{
    OktObservable* object = m_resolver ? m_resolver() : nullptr;
    if (object != m_object) {
        if (m_object != nullptr)
            m_object->RemoveObserver(m_token);
        m_object = object;
        m_token = m_object != nullptr ? m_object->AddObserver(m_key, [this](const std::string&) { Refresh(); }) : 0;
    }
    Refresh();
}

// Only notes the change while the page is hidden. Several changes in that time cost one update, as
// ShowCurrent reads the value afresh instead of keeping the ones it missed.
void OktBinding::Refresh()
{
    if (m_waitsWhileHidden && IsOnHiddenPage()) {
        m_behind = true;
        return;
    }
    ShowCurrent();
}

void OktBinding::ShowIfBehind()
{
    if (m_behind)
        ShowCurrent();
}

// Without an object, the control shows the same as for an empty selection.
void OktBinding::ShowCurrent()
{
    m_behind = false;
    Show(m_object != nullptr ? m_object->ValueForKey(m_key) : OktProxyValue(EktProxyMarker::kNoSelection));
}

// Walks up from the control itself, since the hidden page can be any ancestor, as with a notebook
// inside another notebook.
bool OktBinding::IsOnHiddenPage() const
{
    // A notebook keeps the pages it does not show out of sight this way.
    for (GtkWidget* widget = m_widget; widget != nullptr; widget = gtk_widget_get_parent(widget)) {
        if (!gtk_widget_get_child_visible(widget))
            return true;
    }
    return false;
}

std::string OktBinding::TextOf(const OktProxyValue& value)
{
    char buffer[32];
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* number = std::get_if<float>(&value)) {
        // Six significant digits without trailing zeros: 12.0 gives 12 and 0.5 gives 0.5, while
        // 1234567 turns into 1.23457e+06.
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(*number));
        return buffer;
    }
    if (std::holds_alternative<int32_t>(value))
        return std::to_string(std::get<int32_t>(value));
    if (const auto* list = std::get_if<std::vector<std::string>>(&value)) {
        std::string joined;
        for (const std::string& item : *list)
            joined += (joined.empty() ? "" : "\n") + item;
        // Items are separated by line breaks, with none after the last.
        return joined;
    }
    if (const auto* date = std::get_if<OktProxyDate>(&value)) {
        // The reference date is 2001-01-01 UTC.
        GDateTime* time = g_date_time_new_from_unix_utc(static_cast<gint64>(date->seconds) + 978307200);
        GDateTime* local = g_date_time_to_local(time);
        gchar* text = g_date_time_format(local, "%x");
        std::string result = text != nullptr ? text : "";
        g_free(text);
        g_date_time_unref(local);
        g_date_time_unref(time);
        return result;
    }
    // Markers end up here, so a control that shows text becomes empty for them.
    return std::string();
}

// Relies on the calendar being the direct child of the pop-over; a button without a pop-over gives
// null.
GtkWidget* OktBinding::CalendarOf(GtkWidget* button)
{
    GtkPopover* popover = gtk_menu_button_get_popover(GTK_MENU_BUTTON(button));
    return popover != nullptr ? gtk_bin_get_child(GTK_BIN(popover)) : nullptr;
}

void OktBinding::Show(const OktProxyValue& value)
{
    // Leaves before the sensitivity is set below, so this kind never enables or disables the well.
    // Anything but a number sets the well back to an ordinary colour.
    if (m_kind == Kind::kSpecialColor) {
        if (OktColorWell* well = OktColorWell::OfWidget(m_widget))
            well->SetSpecialColor(OktProxyValues::IsNumber(value) ? OktProxyValues::IntValue(value) : OktColorWell::kOrdinaryColor);
        return;
    }
    const bool multiple = OktProxyValues::IsMarker(value, EktProxyMarker::kMultipleValues);
    // Several values still count as usable, because the user may replace them all with a new one;
    // the other markers disable the control.
    const bool usable = !OktProxyValues::IsAnyMarker(value) || multiple;
    // From here to the end of the method the control's signals are ignored. A branch that returned
    // early would leave this set, and the user's changes would no longer be written.
    m_showing = true;
    // Labels and notebooks are left alone, as disabling a notebook would also disable everything
    // on its pages. For kEnabled the value itself decides, and several values count as no.
    if (m_kind != Kind::kLabel && m_kind != Kind::kPage)
        gtk_widget_set_sensitive(m_widget, m_kind == Kind::kEnabled ? OktProxyValues::IntValue(value) != 0 && usable && !multiple : usable);
    switch (m_kind) {
    case Kind::kComboTag:
    case Kind::kComboText: {
        // Item ids are texts, so the number 3 looks for the item with the id "3".
        const std::string id = m_kind == Kind::kComboTag && OktProxyValues::IsNumber(value) ? std::to_string(OktProxyValues::IntValue(value))
                                                                                               : TextOf(value);
        // Setting the id fails when no item has it; the old choice is then cleared rather than
        // left standing for a value it does not match.
        if (!usable || multiple || !gtk_combo_box_set_active_id(GTK_COMBO_BOX(m_widget), id.c_str()))
            OktBindingShown::ClearChoice(m_widget);
        OktMultipleValuesHint::Mark(m_widget, multiple);
        break;
    }
    case Kind::kComboNumber: {
        GtkEntry* entry = GTK_ENTRY(gtk_bin_get_child(GTK_BIN(m_widget)));
        // The entry alone carries the number, so no row of the list stays active beside it.
        OktBindingShown::ClearChoice(m_widget);
        gtk_entry_set_text(entry, usable && !multiple ? TextOf(value).c_str() : "");
        const std::string hint = multiple ? CString::StringFromResource(CFSTR("IDS_INSPECTOR_MULTIPLE_VALUES")).GetUTF8() : "";
        OktBindingShown::SetHint(GTK_WIDGET(entry), hint);
        break;
    }
    case Kind::kSpin: {
        // Set before the value, because setting it can emit the output signal, whose handler reads
        // this flag. If it were still true from before, the number would be replaced by an empty
        // text.
        m_showsMultiple = multiple;
        if (usable && !multiple) {
            gtk_spin_button_set_value(GTK_SPIN_BUTTON(m_widget), OktProxyValues::FloatValue(value));
        } else {
            gtk_entry_set_text(GTK_ENTRY(m_widget), "");
        }
        OktBindingShown::SetHint(m_widget, multiple ? OktMultipleValuesHint::Text() : "");
        break;
    }
    case Kind::kEntry: {
        gtk_entry_set_text(GTK_ENTRY(m_widget), usable && !multiple ? TextOf(value).c_str() : "");
        OktBindingShown::SetHint(m_widget, multiple ? CString::StringFromResource(CFSTR("IDS_INSPECTOR_MULTIPLE_VALUES")).GetUTF8() : "");
        break;
    }
    case Kind::kCheck:
        gtk_toggle_button_set_inconsistent(GTK_TOGGLE_BUTTON(m_widget), multiple);
        // Several values leave the button off beneath its mixed look, so the user's first click
        // turns it on.
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_widget), usable && !multiple && OktProxyValues::IntValue(value) != 0);
        break;
    case Kind::kColor: {
        const auto* color = std::get_if<OktProxyColor>(&value);
        // Packed as alpha, red, green and blue from the top byte down: 0x80FF0000 is full red with
        // an alpha of 128/255, about 0.5. A value that is no colour shows as fully transparent
        // white.
        const uint32_t packed = color != nullptr ? color->packed : 0x00FFFFFF;
        const GdkRGBA rgba = {((packed >> 16) & 0xFF) / 255.0, ((packed >> 8) & 0xFF) / 255.0, (packed & 0xFF) / 255.0,
                              color != nullptr ? ((packed >> 24) & 0xFF) / 255.0 : 0.0};
        GdkRGBA shown;
        gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(m_widget), &shown);
        if (!gdk_rgba_equal(&shown, &rgba))
            gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(m_widget), &rgba);
        if (OktColorWell* well = OktColorWell::OfWidget(m_widget))
            well->SetMultipleValues(multiple);
        break;
    }
    case Kind::kLabel:
        OktBindingShown::SetLabel(m_widget, multiple ? CString::StringFromResource(CFSTR("IDS_INSPECTOR_MULTIPLE_VALUES")).GetUTF8() : TextOf(value));
        break;
    case Kind::kPage:
        // A marker falls back to the first page.
        gtk_notebook_set_current_page(GTK_NOTEBOOK(m_widget), usable && !multiple ? OktProxyValues::IntValue(value) : 0);
        break;
    case Kind::kDate: {
        // The label is set for every value, but the calendar moves only for a real date; otherwise
        // it keeps the day it had.
        const std::string text = multiple ? CString::StringFromResource(CFSTR("IDS_INSPECTOR_MULTIPLE_VALUES")).GetUTF8() : TextOf(value);
        OktBindingShown::SetLabel(gtk_bin_get_child(GTK_BIN(m_widget)), text);
        if (const auto* date = std::get_if<OktProxyDate>(&value)) {
            GDateTime* time = g_date_time_new_from_unix_utc(static_cast<gint64>(date->seconds) + 978307200);
            GDateTime* local = g_date_time_to_local(time);
            GtkCalendar* calendar = GTK_CALENDAR(CalendarOf(m_widget));
            // GtkCalendar counts months from 0 and GDateTime from 1, so March is 3 there and 2
            // here.
            const guint year = static_cast<guint>(g_date_time_get_year(local)), month = static_cast<guint>(g_date_time_get_month(local) - 1),
                        day = static_cast<guint>(g_date_time_get_day_of_month(local));
            guint shownYear = 0, shownMonth = 0, shownDay = 0;
            gtk_calendar_get_date(calendar, &shownYear, &shownMonth, &shownDay);
            // The month goes first, because a day is selected within the month the calendar shows.
            if (shownYear != year || shownMonth != month)
                gtk_calendar_select_month(calendar, month, year);
            if (shownDay != day)
                gtk_calendar_select_day(calendar, day);
            g_date_time_unref(local);
            g_date_time_unref(time);
        }
        break;
    }
    case Kind::kEnabled:
    case Kind::kSpecialColor:
        break;
    }
    m_showing = false;
}

// Does nothing without an object. The control is not updated here; that is left to the object's
// notification.
void OktBinding::Write(const OktProxyValue& value)
{
    if (m_object != nullptr)
        m_object->SetValueForKey(m_key, value);
}

// Handler for all kinds; widget is the bound control, not an inner entry or calendar. Return and
// then leaving the field both lead here, so the kinds with a text compare with the current value
// first and skip a second write.
void OktBinding::OnChanged(GtkWidget* widget, void* self)
{
    auto* binding = static_cast<OktBinding*>(self);
    if (binding->m_showing)
        return;
    switch (binding->m_kind) {
    case Kind::kComboTag:
    case Kind::kComboText: {
        // Null while no row is active, so clearing the choice writes nothing.
        const char* id = gtk_combo_box_get_active_id(GTK_COMBO_BOX(widget));
        if (id == nullptr)
            return;
        if (binding->m_kind == Kind::kComboTag)
            binding->Write(static_cast<int32_t>(std::atoi(id)));
        else
            binding->Write(std::string(id));
        break;
    }
    case Kind::kSpin:
        binding->Write(static_cast<float>(gtk_spin_button_get_value(GTK_SPIN_BUTTON(widget))));
        break;
    case Kind::kComboNumber: {
        const std::string text = gtk_entry_get_text(GTK_ENTRY(gtk_bin_get_child(GTK_BIN(widget))));
        char* end = nullptr;
        const double number = std::strtod(text.c_str(), &end);
        // Text that is no number leaves the value as it was.
        if (text.empty() || end == text.c_str() || !std::isfinite(number)) {
            binding->Refresh();
            return;
        }
        // Out-of-range input is moved to the nearest limit: 20 becomes 12 and -1 becomes 0.
        const float width = static_cast<float>(std::clamp(number, 0.0, 12.0));
        if (binding->m_object != nullptr && OktProxyValues::Equal(binding->m_object->ValueForKey(binding->m_key), width))
            return;
        binding->Write(width);
        break;
    }
    case Kind::kEntry: {
        const std::string text = gtk_entry_get_text(GTK_ENTRY(widget));
        // Leaving a field that shows several values unchanged writes nothing.
        if (text.empty() && binding->m_object != nullptr &&
            OktProxyValues::IsAnyMarker(binding->m_object->ValueForKey(binding->m_key)))
            return;
        if (binding->m_object != nullptr && OktProxyValues::Equal(binding->m_object->ValueForKey(binding->m_key), text))
            return;
        // An emptied field writes a default-constructed value, not an empty string.
        binding->Write(text.empty() ? OktProxyValue() : OktProxyValue(text));
        break;
    }
    case Kind::kCheck:
        // GTK does not end the mixed look on a click, so it is taken off here before the new state
        // is written.
        gtk_toggle_button_set_inconsistent(GTK_TOGGLE_BUTTON(widget), FALSE);
        binding->Write(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget)) != FALSE);
        break;
    case Kind::kColor: {
        GdkRGBA rgba;
        gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(widget), &rgba);
        // Rounds to the nearest step, so a colour set by Show comes back unchanged: 128/255 gives
        // 128 again, where cutting off could give 127.
        const auto channel = [](double value) { return static_cast<uint32_t>(std::lround(value * 255.0)) & 0xFF; };
        binding->Write(OktProxyColor{channel(rgba.alpha) << 24 | channel(rgba.red) << 16 | channel(rgba.green) << 8 | channel(rgba.blue)});
        break;
    }
    case Kind::kDate: {
        guint year = 0, month = 0, day = 0;
        // The calendar's month counts from 0, hence the 1 added below. With no day selected the
        // day is 0, for which GLib makes no date and returns null.
        gtk_calendar_get_date(GTK_CALENDAR(CalendarOf(widget)), &year, &month, &day);
        // Noon of the chosen day where the user is; the reference date is 2001-01-01 UTC.
        GDateTime* noon = g_date_time_new_local(static_cast<gint>(year), static_cast<gint>(month) + 1, static_cast<gint>(day), 12, 0, 0);
        if (noon == nullptr)
            return;
        // Noon on 1 January 2001 gives 43200 in UTC. Show turns the seconds back into local time
        // and so finds the same day again.
        const double seconds = static_cast<double>(g_date_time_to_unix(noon) - 978307200);
        g_date_time_unref(noon);
        const OktProxyValue chosen = OktProxyDate{seconds};
        if (binding->m_object != nullptr && OktProxyValues::Equal(binding->m_object->ValueForKey(binding->m_key), chosen))
            return;
        binding->Write(chosen);
        gtk_popover_popdown(gtk_menu_button_get_popover(GTK_MENU_BUTTON(widget)));
        break;
    }
    default:
        break;
    }
}
