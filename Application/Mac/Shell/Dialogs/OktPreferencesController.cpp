/*
 * Carries the program's options between an options command and a GTK dialog, with a map of strings
 * in the middle. UpdateData fills the map from the command, DoModal runs the dialog over it, and
 * UpdateData with saving set writes the map back, so the calls belong in that order. The window is
 * built on the first run and then kept: each run copies the map into the controls, and OK copies
 * the controls into the map and checks the template. The chosen template goes straight into the
 * map through SetTemplate.
 */
#include "OktPreferencesController.h"

#include "CString.h"
#include "CktDialogData.h"
#include "CktMessageBox.h"
#include "CktOptionsCommand.h"
#include "OktDialogGrid.h"
#include "TlDataModelVocabulary.h"

#include <AppKit/TlModalDialog.h>
#include <AppKit/TlFileDialog.h>
#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <vector>

#include <sys/stat.h>

const char* const OktPreferencesController::kIntegerKeys[] = {"measurementUnits", "startupDialogPolicy", "autoSaveInterval"};
// Build, ShowSettings and ReadControls loop over these keys, so the order here is the order of the
// check boxes. Each key also ends the resource name of its label. UpdateData names the keys one by
// one, so a new key needs its own getter and setter line there.
const char* const OktPreferencesController::kBooleanKeys[] = {
    "showUndoHints",  "typingReplacesSelection", "singleClickInsertsFloatingTopic", "addCalloutsToNewRelationships",
    "addCalloutsToNewSummaryBoundaries", "doAutoSave", "showLargeIcons", "showTopicRolloverHighlight"};

// Run is private, but the initializer of a static member has class access and may take its
// address.
int (*OktPreferencesController::s_run)(OktPreferencesController*) = &OktPreferencesController::Run;

namespace OktPreferencesControllerDetail {

std::string Text(const char* key)
{
    return CString::StringFromResource(CString(key).GetNativeString()).GetUTF8();
}

// Cuts the folder and the last extension: "/maps/Plan.v2.abc" gives "Plan.v2". A name whose only
// dot comes first, such as ".plan", stays whole, since cutting there would leave nothing.
std::string ShortName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::vector<std::string> ChooseTemplateFile(GtkWidget*)
{
    const std::vector<TlFileDialog::Format> formats{
        {Text("IDS_PREFERENCES_TEMPLATES"),
         {CString(DocumentExtensionMapTemplateArchive).GetUTF8(), CString(DocumentExtensionMapArchive).GetUTF8()}}};
    return TlFileDialog::RunOpen(nullptr, Text("IDS_PREFERENCES_CHOOSE_TEMPLATE"), formats);
}

// Click handler of the choose button; data is the controller. The pick enters the settings at
// once, which is why ReadControls has no line for the template. An empty answer leaves the
// template as it was.
void ChooseTemplate(GtkButton* button, gpointer data)
{
    auto* controller = static_cast<OktPreferencesController*>(data);
    const std::vector<std::string> chosen = OktPreferencesController::s_chooseTemplate(gtk_widget_get_toplevel(GTK_WIDGET(button)));
    if (chosen.empty())
        return;
    controller->SetTemplate(chosen.front());
}

}  // namespace OktPreferencesControllerDetail

std::vector<std::string> (*OktPreferencesController::s_chooseTemplate)(GtkWidget*) = &OktPreferencesControllerDetail::ChooseTemplateFile;

OktPreferencesController::OktPreferencesController() = default;

OktPreferencesController::~OktPreferencesController()
{
    // Destroying the window also destroys the controls inside it, so the pointers in m_controls
    // and m_templateLabel need no release of their own.
    if (m_window != nullptr)
        gtk_widget_destroy(m_window);
}

CktDialogController* OktPreferencesController::Create()
{
    return new OktPreferencesController();
}

void OktPreferencesController::UpdateData(CktDialogData& data, bool saving)
{
    // With a command of another type, or none, neither direction does anything.
    auto* command = dynamic_cast<CktOptionsCommand*>(data.m_pCommand);
    if (command == nullptr)
        return;
    const auto flag = [this](const char* key) { return m_settings[key] == "1"; };
    // The leading "0" lets stoul accept an absent or empty value, which would otherwise throw: ""
    // becomes "0" and gives 0, while "15" becomes "015" and still gives 15, as the base is ten.
    const auto number = [this](const char* key) { return static_cast<uint32_t>(std::stoul("0" + m_settings[key])); };
    if (!saving) {
        // Goes through SetTemplate so that the short name and the label follow the path.
        SetTemplate(command->GetNewDocTemplate().GetUTF8());
        m_settings["measurementUnits"] = std::to_string(command->GetMeasurementUnit());
        m_settings["startupDialogPolicy"] = std::to_string(command->GetStartupDialogPolicy());
        m_settings["autoSaveInterval"] = std::to_string(command->GetAutoRecoveryTimeout());
        m_settings["showUndoHints"] = command->GetShowUndoHints() ? "1" : "0";
        m_settings["typingReplacesSelection"] = command->GetTypingReplacesCurrentText() ? "1" : "0";
        m_settings["singleClickInsertsFloatingTopic"] = command->GetSingleClickInsertsFloatingTopic() ? "1" : "0";
        m_settings["addCalloutsToNewRelationships"] = command->GetAutoInsertCalloutRelationships() ? "1" : "0";
        m_settings["addCalloutsToNewSummaryBoundaries"] = command->GetAutoInsertCalloutSummary() ? "1" : "0";
        m_settings["doAutoSave"] = command->GetUseAutoRecovery() ? "1" : "0";
        m_settings["showLargeIcons"] = command->GetShowLargeIcons() ? "1" : "0";
        m_settings["showTopicRolloverHighlight"] = command->GetShowTopicHighlightFrame() ? "1" : "0";
        return;
    }
    // Only the full path is written back; the short name is derived from it.
    command->SetNewDocTemplate(CString(m_settings["templateName"].c_str()));
    command->SetMeasurementUnit(number("measurementUnits"));
    command->SetStartupDialogPolicy(number("startupDialogPolicy"));
    command->SetAutoRecoveryTimeout(number("autoSaveInterval"));
    command->SetShowUndoHints(flag("showUndoHints"));
    command->SetTypingReplacesCurrentText(flag("typingReplacesSelection"));
    command->SetSingleClickInsertsFloatingTopic(flag("singleClickInsertsFloatingTopic"));
    command->SetAutoInsertCalloutRelationships(flag("addCalloutsToNewRelationships"));
    command->SetAutoInsertCalloutSummary(flag("addCalloutsToNewSummaryBoundaries"));
    command->SetUseAutoRecovery(flag("doAutoSave"));
    command->SetShowLargeIcons(flag("showLargeIcons"));
    command->SetShowTopicHighlightFrame(flag("showTopicRolloverHighlight"));
}

void OktPreferencesController::SetTemplate(const std::string& path)
{
    // ShowSettings passes this same map entry as path. That works because assigning a string to
    // itself is harmless and adding a key to a std::map leaves references to other entries valid.
    m_settings["templateName"] = path;
    m_settings["templateNameShort"] = OktPreferencesControllerDetail::ShortName(path);
    // The label exists only after Build; until then the values wait in the map and ShowSettings
    // shows them later.
    if (m_templateLabel != nullptr) {
        const std::string shown =
            path.empty() ? OktPreferencesControllerDetail::Text("IDS_PREFERENCES_STANDARD_TEMPLATE") : m_settings["templateNameShort"];
        gtk_label_set_text(GTK_LABEL(m_templateLabel), shown.c_str());
    }
}

bool OktPreferencesController::CheckForValidSettings()
{
    const std::string& path = m_settings["templateName"];
    struct stat status;
    // An empty path means the standard template and passes. Otherwise stat only has to succeed, so
    // the path must exist but its kind is not examined.
    if (path.empty() || stat(path.c_str(), &status) == 0)
        return true;
    std::string text = OktPreferencesControllerDetail::Text("IDS_OPTION_WARNING_FILE_MISSING");
    // The search resumes behind the inserted path, so a "%s" within the path is not replaced again
    // and the loop ends. With "/a%sb" put in at 10, the next search starts at 15.
    for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + path.size()))
        text.replace(at, 2, path);
    CktMessageBox::Show(CString(text.c_str()), CktMessageBox::kOk);
    return false;
}

int32_t OktPreferencesController::DoModal()
{
    return s_run(this) == 1 ? kResultOk : kResultCancel;
}

void OktPreferencesController::Build()
{
    using OktPreferencesControllerDetail::Text;
    m_window = gtk_dialog_new_with_buttons(Text("IDS_PREFERENCES_TITLE").c_str(), nullptr, GTK_DIALOG_MODAL,
                                           Text("IDS_CANCEL_BUTTON").c_str(), GTK_RESPONSE_CANCEL, Text("IDS_OK_BUTTON").c_str(),
                                           GTK_RESPONSE_OK, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(m_window), GTK_RESPONSE_OK);
    GtkWidget* grid = OktDialogGrid::New();
    int row = 0;
    // All rows share the counter captured by reference, so the order of the calls below is the
    // order on screen.
    const auto labelled = [&](const char* key, GtkWidget* control) {
        gtk_widget_set_halign(control, GTK_ALIGN_START);
        OktDialogGrid::AddRow(grid, row++, Text(key), control);
    };
    // The stored number is the position in items: "2" for measurementUnits selects the third
    // entry, inches. Reordering a list would change the meaning of values already stored.
    const auto combo = [&](const char* settingsKey, const char* labelKey, std::initializer_list<const char*> items) {
        GtkWidget* box = gtk_combo_box_text_new();
        for (const char* item : items)
            gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(box), Text(item).c_str());
        m_controls[settingsKey] = box;
        labelled(labelKey, box);
    };
    // The template new maps start from, with the button that chooses another.
    GtkWidget* templateBox = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    m_templateLabel = gtk_label_new("");
    gtk_label_set_ellipsize(GTK_LABEL(m_templateLabel), PANGO_ELLIPSIZE_MIDDLE);
    gtk_label_set_width_chars(GTK_LABEL(m_templateLabel), 20);
    gtk_label_set_xalign(GTK_LABEL(m_templateLabel), 0.0f);
    GtkWidget* choose = gtk_button_new_with_mnemonic(Text("IDS_PREFERENCES_CHOOSE").c_str());
    // The handler keeps a bare pointer to this controller, which holds because the destructor
    // destroys the window.
    g_signal_connect(choose, "clicked", G_CALLBACK(OktPreferencesControllerDetail::ChooseTemplate), this);
    gtk_box_pack_start(GTK_BOX(templateBox), m_templateLabel, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(templateBox), choose, FALSE, FALSE, 0);
    labelled("IDS_PREFERENCES_TEMPLATE", templateBox);
    combo("startupDialogPolicy", "IDS_PREFERENCES_AT_STARTUP",
          {"IDS_PREFERENCES_STARTUP_ASSISTANT", "IDS_PREFERENCES_STARTUP_CHOOSER", "IDS_PREFERENCES_STARTUP_NEW_MAP"});
    combo("measurementUnits", "IDS_PREFERENCES_UNITS",
          {"IDS_PREFERENCES_UNITS_MILLIMETRES", "IDS_PREFERENCES_UNITS_CENTIMETRES", "IDS_PREFERENCES_UNITS_INCHES"});
    // The spin button clamps what it is given, so a stored 0 shows as 1 and is saved as 1 after
    // OK.
    GtkWidget* interval = gtk_spin_button_new_with_range(1, 60, 1);
    // Return in the field accepts the dialog with what was typed.
    gtk_entry_set_activates_default(GTK_ENTRY(interval), TRUE);
    m_controls["autoSaveInterval"] = interval;
    labelled("IDS_PREFERENCES_AUTOSAVE_INTERVAL", interval);
    for (const char* key : kBooleanKeys) {
        // The key completes the resource name: "doAutoSave" looks up "IDS_PREFERENCES_doAutoSave".
        GtkWidget* check = gtk_check_button_new_with_mnemonic(Text((std::string("IDS_PREFERENCES_") + key).c_str()).c_str());
        m_controls[key] = check;
        gtk_grid_attach(GTK_GRID(grid), check, 1, row++, 1, 1);
    }
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(m_window))), grid);
    // Shows the grid and its children but not the window, which stays hidden until Run.
    gtk_widget_show_all(grid);
}

void OktPreferencesController::ShowSettings()
{
    SetTemplate(m_settings["templateName"]);
    for (const char* key : {"startupDialogPolicy", "measurementUnits"})
        gtk_combo_box_set_active(GTK_COMBO_BOX(m_controls[key]), std::stoi("0" + m_settings[key]));
    gtk_spin_button_set_value(GTK_SPIN_BUTTON(m_controls["autoSaveInterval"]), std::stoi("0" + m_settings["autoSaveInterval"]));
    for (const char* key : kBooleanKeys)
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_controls[key]), m_settings[key] == "1");
}

void OktPreferencesController::ReadControls()
{
    // GTK answers -1 when no entry is selected; max turns that into 0, the first entry.
    for (const char* key : {"startupDialogPolicy", "measurementUnits"})
        m_settings[key] = std::to_string(std::max(0, gtk_combo_box_get_active(GTK_COMBO_BOX(m_controls[key]))));
    // A value being typed counts.
    gtk_spin_button_update(GTK_SPIN_BUTTON(m_controls["autoSaveInterval"]));
    m_settings["autoSaveInterval"] = std::to_string(gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(m_controls["autoSaveInterval"])));
    for (const char* key : kBooleanKeys)
        m_settings[key].assign(1, gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(m_controls[key])) ? '1' : '0');
}

int OktPreferencesController::Run(OktPreferencesController* controller)
{
    if (controller->m_window == nullptr)
        controller->Build();
    // Needed on every run, because a reused window still holds what was last entered.
    controller->ShowSettings();
    int answer = 0;
    // A missing template brings the dialog back with the entries intact. Any response other than
    // OK leaves the loop with answer 0.
    for (;;) {
        if (TlModalDialog::Run(GTK_DIALOG(controller->m_window)) != GTK_RESPONSE_OK)
            break;
        controller->ReadControls();
        if (controller->CheckForValidSettings()) {
            answer = 1;
            break;
        }
    }
    // Hidden rather than destroyed, so m_window and the control pointers stay valid for the next
    // run.
    gtk_widget_hide(controller->m_window);
    return answer;
}
