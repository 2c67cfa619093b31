/*
 * Builds the page setup dialog in code, runs it modally and writes the answers into the print info
 * only when OK was chosen. Margins are points in the print info and millimetres in the fields, so
 * they are converted on the way in and back on the way out. The paper list, its names and its
 * sizes are filled in step, so the row chosen in the list picks the matching name and size. The
 * accessory view is only borrowed and leaves the grid before the dialog is destroyed.
 */
#include "OktPageLayoutDialog.h"

#include "CString.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "OktDialogGrid.h"
#include "OktMeasurementField.h"

#include <AppKit/TlModalDialog.h>
#include <AppKit/TlPrintInfo.h>
#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace OktPageLayoutDialogDetail {

std::string Text(CFStringRef key)
{
    return CString::StringFromResource(key).GetUTF8();
}

// The margins in the unit of the preferences: millimetres, centimetres or inches.
struct MarginUnit {
    double points;
    double step;
    int digits;
    CFStringRef name;
};

// Without options, or with a setting other than 1 or 2, the margins are labelled in millimetres.
MarginUnit PreferredMarginUnit()
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    switch (options != nullptr ? options->GetMeasurementUnit() : 0) {
    case 1:
        return {72.0 / 2.54, 0.05, 2, CFSTR("IDS_PAGE_SETUP_UNIT_CENTIMETRES")};
    case 2:
        return {72.0, 0.05, 2, CFSTR("IDS_PAGE_SETUP_UNIT_INCHES")};
    default:
        return {72.0 / 25.4, 0.5, 1, CFSTR("IDS_PAGE_SETUP_UNIT_MILLIMETRES")};
    }
}

std::string MarginLabel(CFStringRef key, const MarginUnit& unit)
{
    CString label;
    // The label's resource text serves as the format, and the unit's name is put into it.
    label.Format(CString::StringFromResource(key), CString::StringFromResource(unit.name).GetNativeString());
    return label.GetUTF8();
}

// A margin field of up to 200 millimetres in the unit of the preferences; a length typed in
// another unit is read in that unit.
GtkWidget* MarginButton(OktMeasurementField& field, double points, const char* name)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    // The same setting picks the unit name in the label, so label and field agree.
    field.GetFormatter().SetUnits(options != nullptr ? static_cast<int32_t>(options->GetMeasurementUnit()) : 0);
    field.GetFormatter().SetMinimum(0.0f);
    field.GetFormatter().SetMaximum(200.0f);
    // The field holds millimetres whatever unit it shows: a margin of 72 points goes in as 25.4.
    field.SetValue(static_cast<float>(points * 25.4 / 72.0));
    GtkWidget* button = field.CreateWidget();
    gtk_widget_set_name(button, name);
    // Return in a margin field presses the default button, which is OK.
    gtk_entry_set_activates_default(GTK_ENTRY(button), TRUE);
    return button;
}

double MarginPoints(GtkWidget* button, const OktMeasurementField& field)
{
    // Takes in text that was typed but not yet committed; without it the field could still give
    // the earlier value.
    gtk_spin_button_update(GTK_SPIN_BUTTON(button));
    // The reverse of the conversion in MarginButton: 25.4 millimetres come back as 72 points.
    return field.GetValue() * 72.0 / 25.4;
}

}  // namespace OktPageLayoutDialogDetail

bool OktPageLayoutDialog::Run(GtkWindow* parent, TlPrintInfo& info, GtkWidget* accessory)
{
    using namespace OktPageLayoutDialogDetail;
    GtkWidget* dialog = gtk_dialog_new_with_buttons(Text(CFSTR("IDS_PAGE_SETUP_TITLE")).c_str(), parent,
                                                    GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                                    Text(CFSTR("IDS_CANCEL_BUTTON")).c_str(), GTK_RESPONSE_CANCEL,
                                                    Text(CFSTR("IDS_OK_BUTTON")).c_str(), GTK_RESPONSE_OK, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    GtkWidget* grid = OktDialogGrid::New();

    // The common papers, and the info's own when it is another.
    std::vector<std::string> names{"iso_a4", "iso_a3", "iso_a5", "na_letter", "na_legal"};
    bool listed = false;
    for (const std::string& name : names)
        listed = listed || name == info.GetPaperName();
    GtkWidget* paper = gtk_combo_box_text_new();
    std::vector<std::pair<double, double>> sizes;
    // Each pass adds one list row and one size, in the order of the names. The reading code below
    // relies on the three staying aligned.
    for (const std::string& name : names) {
        GtkPaperSize* size = gtk_paper_size_new(name.c_str());
        gtk_combo_box_text_append(GTK_COMBO_BOX_TEXT(paper), name.c_str(), gtk_paper_size_get_display_name(size));
        // GTK gives the size of the upright sheet, about 595 × 842 points for iso_a4; the
        // orientation is kept apart from it.
        sizes.emplace_back(gtk_paper_size_get_width(size, GTK_UNIT_POINTS), gtk_paper_size_get_height(size, GTK_UNIT_POINTS));
        gtk_paper_size_free(size);
    }
    // Without this row a paper outside the common five could not be selected, and OK would lose
    // it. Its upright size is taken, as for the other rows, so that a landscape info does not
    // store its sides swapped.
    if (!listed) {
        names.push_back(info.GetPaperName());
        sizes.emplace_back(info.GetUprightPaperWidth(), info.GetUprightPaperHeight());
        gtk_combo_box_text_append(GTK_COMBO_BOX_TEXT(paper), info.GetPaperName().c_str(), info.GetPaperName().c_str());
    }
    // Rows are found by their id, which is the paper's name; the row added above makes sure that
    // the info's own paper has one.
    gtk_combo_box_set_active_id(GTK_COMBO_BOX(paper), info.GetPaperName().c_str());

    GtkWidget* orientation = gtk_combo_box_text_new();
    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(orientation), Text(CFSTR("IDS_PAGE_SETUP_PORTRAIT")).c_str());
    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(orientation), Text(CFSTR("IDS_PAGE_SETUP_LANDSCAPE")).c_str());
    // Row 0 is portrait and row 1 landscape; the reading code below depends on this order.
    gtk_combo_box_set_active(GTK_COMBO_BOX(orientation), info.GetOrientation() == TlPrintInfo::kLandscape ? 1 : 0);

    const MarginUnit unit = PreferredMarginUnit();
    // These fields are read after the run, so they live in this function and go away only after
    // the dialog is destroyed.
    OktMeasurementField margins[4];
    GtkWidget* top = MarginButton(margins[0], info.m_topMargin, "top-margin");
    GtkWidget* bottom = MarginButton(margins[1], info.m_bottomMargin, "bottom-margin");
    GtkWidget* left = MarginButton(margins[2], info.m_leftMargin, "left-margin");
    GtkWidget* right = MarginButton(margins[3], info.m_rightMargin, "right-margin");
    const std::pair<std::string, GtkWidget*> rows[] = {
        {Text(CFSTR("IDS_PAGE_SETUP_PAPER")), paper},
        {Text(CFSTR("IDS_PAGE_SETUP_ORIENTATION")), orientation},
        {MarginLabel(CFSTR("IDS_PAGE_SETUP_TOP_MARGIN"), unit), top},
        {MarginLabel(CFSTR("IDS_PAGE_SETUP_BOTTOM_MARGIN"), unit), bottom},
        {MarginLabel(CFSTR("IDS_PAGE_SETUP_LEFT_MARGIN"), unit), left},
        {MarginLabel(CFSTR("IDS_PAGE_SETUP_RIGHT_MARGIN"), unit), right},
    };
    int row = 0;
    for (const auto& [label, widget] : rows) {
        gtk_widget_set_hexpand(widget, TRUE);
        OktDialogGrid::AddRow(grid, row++, label, widget);
    }
    // The six rows above took 0 to 5, so the accessory lands in row 6, across both the label and
    // the widget column.
    if (accessory != nullptr)
        gtk_grid_attach(GTK_GRID(grid), accessory, 0, row, 2, 1);
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), grid);
    gtk_widget_show_all(dialog);

    // Cancel, Escape and closing the window all give another response than OK, and the info is
    // then left alone.
    const bool accepted = TlModalDialog::Run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
    if (accepted) {
        const int chosen = gtk_combo_box_get_active(GTK_COMBO_BOX(paper));
        // GTK answers -1 when no row is active; the info then keeps its paper.
        if (chosen >= 0 && static_cast<size_t>(chosen) < names.size())
            info.SetPaper(names[static_cast<size_t>(chosen)], sizes[static_cast<size_t>(chosen)].first,
                          sizes[static_cast<size_t>(chosen)].second);
        info.SetOrientation(gtk_combo_box_get_active(GTK_COMBO_BOX(orientation)) == 1 ? TlPrintInfo::kLandscape
                                                                                      : TlPrintInfo::kPortrait);
        // The margins have to be read before the dialog is destroyed, because MarginPoints still
        // works on the spin buttons.
        info.m_topMargin = MarginPoints(top, margins[0]);
        info.m_bottomMargin = MarginPoints(bottom, margins[1]);
        info.m_leftMargin = MarginPoints(left, margins[2]);
        info.m_rightMargin = MarginPoints(right, margins[3]);
    }
    // The accessory belongs to its panel and serves the next dialog too.
    if (accessory != nullptr)
        gtk_container_remove(GTK_CONTAINER(grid), accessory);
    // Destroying the dialog also destroys what is still inside it, hence the removal just before.
    // That removal drops the grid's reference, so the accessory's owner must hold one of its own.
    gtk_widget_destroy(dialog);
    return accepted;
}
