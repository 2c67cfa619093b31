// A length field with a stepper: shows a value in millimetres through a measurement formatter,
// reads what is typed through it, and steps by one unit of the last shown decimal within the
// formatter's bounds. The value is pushed to the bound setter on every change the field makes.
#pragma once

#include "OktMeasurementFormatter.h"

#include <functional>

typedef struct _GtkWidget GtkWidget;

class OktMeasurementField {
public:
    OktMeasurementField() = default;
    OktMeasurementField(const OktMeasurementField&) = delete;
    OktMeasurementField& operator=(const OktMeasurementField&) = delete;

    OktMeasurementFormatter& GetFormatter() { return m_formatter; }
    int32_t GetUnits() const { return m_formatter.GetUnits(); }

    // The bound value: read when the field shows it, written by the field's own changes.
    void Bind(std::function<void(float)> setter) { m_setter = std::move(setter); }
    void SetValue(float millimetres) { m_value = millimetres; }
    float GetValue() const { return m_value; }
    CString GetText() const { return m_formatter.StringForValue(m_value); }

    // Up for a positive direction, down otherwise; kept within the bounds.
    void StepperAction(double direction);
    void BeginEditing();
    void TextDidChange() { m_changed = true; }
    // The typed text becomes the value (false, nothing changed, when it is no length).
    bool EndEditing(const CString& text);
    // The text was edited but the value stayed (10 typed over 10.0): the binding saw nothing.
    bool HadBindingInvisibleChange() const;

    // A spin button over the field: its text is the formatter's, its arrows are the stepper.
    // The field must outlive the widget.
    GtkWidget* CreateWidget();

private:
    void Push();

    OktMeasurementFormatter m_formatter;
    std::function<void(float)> m_setter;
    float m_value = 0;
    bool m_changed = false;
    float m_initValue = 0;
};
