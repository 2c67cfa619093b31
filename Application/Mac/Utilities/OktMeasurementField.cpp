/*
 * Ties a length value to a GTK spin button. Typed text enters through OnInput and EndEditing,
 * while an arrow click shows up in OnOutput as a gap between the button's value and the field's
 * and becomes a StepperAction. Both ways end in Push, which hands the new value to the bound
 * setter.
 */
#include "OktMeasurementField.h"

#include <gtk/gtk.h>

#include <cmath>
#include <limits>

void OktMeasurementField::StepperAction(double direction)
{
    float value = m_value + (direction > 0 ? m_formatter.GetIncrement() : -m_formatter.GetIncrement());
    // A step past a bound stops on it: 9.5 plus 1 with a maximum of 10 gives 10.
    value = m_formatter.Clamp(value);
    m_value = value;
    Push();
}

void OktMeasurementField::BeginEditing()
{
    m_changed = false;
    m_initValue = m_value;
}

bool OktMeasurementField::EndEditing(const CString& text)
{
    float value = 0;
    // Parsed into a local first, so text that cannot be read leaves m_value alone and nothing is
    // pushed.
    if (!m_formatter.GetValueForString(text, value))
        return false;
    m_value = value;
    Push();
    return true;
}

bool OktMeasurementField::HadBindingInvisibleChange() const
{
    // Values closer than 0.0001 count as equal: going from 10 to 10.00005 is invisible, to 10.001
    // is not.
    return m_changed && std::fabs(m_value - m_initValue) < 0.0001f;
}

void OktMeasurementField::Push()
{
    // Calling an empty std::function would throw, and a field may have no setter bound.
    if (m_setter)
        m_setter(m_value);
}

namespace OktMeasurementFieldDetail {

// The spin button's own value is the stepper's position; the field keeps the length.
gboolean OnInput(GtkSpinButton* button, gdouble* value, gpointer data)
{
    auto* field = static_cast<OktMeasurementField*>(data);
    // If the text is no length, the button gets the field's last value back. TRUE tells GTK the
    // conversion is done.
    field->EndEditing(CString(gtk_entry_get_text(GTK_ENTRY(button))));
    *value = field->GetValue();
    return TRUE;
}

gboolean OnOutput(GtkSpinButton* button, gpointer data)
{
    auto* field = static_cast<OktMeasurementField*>(data);
    const float shown = static_cast<float>(gtk_spin_button_get_value(button));
    // After typing, OnInput has already moved the field, so the two agree here; the tolerance
    // absorbs float rounding.
    if (std::fabs(shown - field->GetValue()) > 0.00001f) {
        // The arrows moved it: one step of the field's own.
        field->StepperAction(shown > field->GetValue() ? 1 : -1);
        // Setting the value would emit the signals again and re-enter this handler, so those
        // connected with this field as data are blocked meanwhile.
        g_signal_handlers_block_matched(button, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, data);
        gtk_spin_button_set_value(button, field->GetValue());
        g_signal_handlers_unblock_matched(button, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, data);
    }
    gtk_entry_set_text(GTK_ENTRY(button), field->GetText().GetUTF8().c_str());
    // TRUE keeps GTK from replacing the text with its own number format.
    return TRUE;
}

}  // namespace OktMeasurementFieldDetail

GtkWidget* OktMeasurementField::CreateWidget()
{
    // A missing bound becomes the end of the float range, since the spin button needs both limits.
    const double lower = m_formatter.GetMinimum() ? *m_formatter.GetMinimum() : -std::numeric_limits<float>::max();
    const double upper = m_formatter.GetMaximum() ? *m_formatter.GetMaximum() : std::numeric_limits<float>::max();
    GtkWidget* button = gtk_spin_button_new_with_range(lower, upper, m_formatter.GetIncrement());
    // With numeric on, GTK would refuse letters before the formatter saw them.
    gtk_spin_button_set_numeric(GTK_SPIN_BUTTON(button), FALSE);
    gtk_spin_button_set_digits(GTK_SPIN_BUTTON(button), 3);
    // Connected after the setup above: the button starts at a value of its own, and an output
    // signal then would be taken for an arrow step.
    g_signal_connect(button, "input", G_CALLBACK(OktMeasurementFieldDetail::OnInput), this);
    g_signal_connect(button, "output", G_CALLBACK(OktMeasurementFieldDetail::OnOutput), this);
    g_signal_connect_swapped(button, "changed", G_CALLBACK(+[](OktMeasurementField* field) { field->TextDidChange(); }), this);
    gtk_spin_button_set_value(GTK_SPIN_BUTTON(button), m_value);
    gtk_entry_set_text(GTK_ENTRY(button), GetText().GetUTF8().c_str());
    return button;
}
