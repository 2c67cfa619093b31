/*
 * Edits the numbering of a topic through a CktNumberingCommand that lives from Begin to End: the
 * getters read its settings, the setters write to them, and nothing reaches the document until End
 * executes the command. RunSheet wraps this in a modal GTK dialog. Each user change passes through
 * Apply, which calls one setter and then has Refresh reload the controls from the controller.
 * Depth, segments and combo rows count from 0, but level labels count from 1, and the stored depth
 * is a number of levels. Without a command the getters answer 0 or nothing and the setters do
 * nothing.
 */
#include "OktNumberingDialogController.h"

#include "CktCommand.h"
#include "CktNumberingCommand.h"
#include "CktNumberingQuery.h"

#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>

OktNumberingDialogController::OktNumberingDialogController(GtkWindow* mainWindow, CktDocument* document)
    : m_mainWindow(mainWindow), m_document(document)
{
}

OktNumberingDialogController::~OktNumberingDialogController() = default;

// The position in this list is the row in the character combo and the index that the customize
// getter and setter exchange, so the order must be the same for all of them. Row 0 doubles as the
// answer for a character not listed.
const std::vector<CString>& OktNumberingDialogController::GetSchemeCharacters()
{
    static const std::vector<CString> schemes = {CString(u"1"), CString(u"a"), CString(u"A"), CString(u"i"), CString(u"I")};
    return schemes;
}

// Rows of the separator combo, in the same order. The empty string at 0 means no separator and is
// also the answer for one not listed; RunSheet shows it and "_" by name, since neither would be
// clear as it stands.
const std::vector<CString>& OktNumberingDialogController::GetSeparators()
{
    static const std::vector<CString> separators = {CString(),     CString(u"_"), CString(u"."), CString(u")"), CString(u"]"), CString(u","),
                                                    CString(u"-"), CString(u":"), CString(u"/"), CString(u"("), CString(u"[")};
    return separators;
}

// Starts with a new command, so edits left from an earlier session are gone, and with the first
// level as the one being customised.
void OktNumberingDialogController::Begin()
{
    m_command = std::make_unique<CktNumberingCommand>(m_document);
    UpdateCustomizeControls();
    m_segment = 0;
}

// Only code 1 executes, and only if the command says it can. The command is dropped in either
// case, so after this the getters fall back to their empty answers and a second End does nothing.
void OktNumberingDialogController::End(int code)
{
    if (code == 1 && m_command != nullptr && m_command->CanExecute())
        CktCommand::ProcessInDocument(m_command.get());
    m_command.reset();
}

// Removal is the same command with a flag set, and it is executed through End just like OK. Edits
// made in the controls before do not need to be undone.
void OktNumberingDialogController::RemoveNumbering()
{
    if (m_command != nullptr)
        m_command->SetRemoving(true);
    End(1);
}

int32_t OktNumberingDialogController::GetSchemeIndex() const
{
    if (m_command == nullptr)
        return 0;
    const int32_t index = m_command->GetSettings()->GetPredefinedSchemeIndex();
    // The query's marker for a custom pattern is translated to the dialog's own constant, which
    // Refresh in turn maps to a popup row.
    return index == CktNumberingQuery::kCustomPattern ? kCustomSchemeIndex : index;
}

void OktNumberingDialogController::SetSchemeIndex(int32_t index)
{
    // Indexes outside the predefined patterns are ignored. That covers -1, which GTK gives for no
    // active row, and the rows of the blank line and the custom entry: picking these changes
    // nothing, and the following Refresh selects the old scheme again.
    if (m_command != nullptr && index >= 0 && index < CktNumberingQuery::kPatterns)
        m_command->GetSettings()->ApplyPredefinedScheme(index);
}

std::vector<CString> OktNumberingDialogController::GetSchemePopupItems() const
{
    std::vector<CString> items;
    for (int32_t index = 0; index < CktNumberingQuery::kPatterns; ++index)
        items.push_back(CktNumberingQuery::GetPatternText(index));
    // The custom entry is added only when the current index is the last predefined pattern or
    // beyond. With N patterns the rows 0 to N-1 are patterns, row N is the empty text drawn as a
    // line, and row N+1 is the custom entry. Refresh counts on this layout.
    if (GetSchemeIndex() >= CktNumberingQuery::kPatterns - 1) {
        items.push_back(CString());
        items.push_back(CString::StringFromResource(CFSTR("IDS_NUMBERINGSTYLE_CUSTOM")));
    }
    return items;
}

int32_t OktNumberingDialogController::GetDepthIndex() const
{
    return m_command != nullptr ? m_command->GetSettings()->m_depth - 1 : 0;
}

void OktNumberingDialogController::SetDepthIndex(int32_t index)
{
    if (m_command == nullptr)
        return;
    // The clamp keeps the depth between 1 and kLevels: index -1 gives depth 1, index 2 gives depth
    // 3.
    m_command->GetSettings()->m_depth = std::clamp<int32_t>(index, 0, CktNumberingQuery::kLevels - 1) + 1;
    // A smaller depth can cut off the level being customised, so the segment is checked right
    // after the change.
    UpdateCustomizeControls();
}

int32_t OktNumberingDialogController::GetRepeatTag() const
{
    return m_command != nullptr ? m_command->GetSettings()->m_repeat : 0;
}

void OktNumberingDialogController::SetRepeatTag(int32_t repeat)
{
    // Stored as given, without a range check; the row number of the repeat combo is the stored
    // value.
    if (m_command != nullptr)
        m_command->GetSettings()->m_repeat = repeat;
}

bool OktNumberingDialogController::IsLevelLabelFieldEnabled(int32_t level) const
{
    // The level counts from 1 here, the depth index from 0. At depth 3 the depth index is 2: level
    // 3 is enabled because 2 > 1, level 4 is not because 2 > 2 fails. Level 1 is enabled whatever
    // the depth, as long as there is a command.
    return m_command != nullptr && (level == 1 || GetDepthIndex() > level - 2);
}

std::optional<CString> OktNumberingDialogController::GetLevelLabelString(int32_t level) const
{
    if (!IsLevelLabelFieldEnabled(level))
        return std::nullopt;
    return m_command->GetSettings()->GetLevelText(level);
}

void OktNumberingDialogController::SetLevelLabelString(int32_t level, const CString& text)
{
    if (m_command != nullptr)
        m_command->GetSettings()->SetLevelText(level, text);
}

// The segment counts from 0, so at depth 3 the segments 0, 1 and 2 are enabled. Without a command
// the depth index is 0 and segment 0 still counts as enabled.
bool OktNumberingDialogController::IsSegmentEnabled(int32_t segment) const
{
    return segment >= 0 && segment <= GetDepthIndex();
}

void OktNumberingDialogController::UpdateCustomizeControls()
{
    // With the fifth level selected (segment 4), a change to depth 3 gives depth index 2, and as 2
    // < 4 the selection returns to the first level. Otherwise the two customize combos would edit
    // a level that is not in use.
    if (GetDepthIndex() < m_segment)
        m_segment = 0;
}

int32_t OktNumberingDialogController::GetCustomizeSchemeIndex() const
{
    if (m_command == nullptr)
        return 0;
    const auto& schemes = GetSchemeCharacters();
    const auto found = std::find(schemes.begin(), schemes.end(), m_command->GetSettings()->GetScheme(m_segment));
    // A character that is not in the list shows as row 0. This is display only: the settings keep
    // their own value until the user picks a row.
    return found == schemes.end() ? 0 : static_cast<int32_t>(found - schemes.begin());
}

void OktNumberingDialogController::SetCustomizeSchemeIndex(int32_t index)
{
    if (m_command != nullptr && index >= 0 && index < static_cast<int32_t>(GetSchemeCharacters().size()))
        m_command->GetSettings()->SetScheme(m_segment, GetSchemeCharacters()[static_cast<size_t>(index)]);
}

int32_t OktNumberingDialogController::GetCustomizeSeparatorIndex() const
{
    if (m_command == nullptr)
        return 0;
    const auto& separators = GetSeparators();
    const auto found = std::find(separators.begin(), separators.end(), m_command->GetSettings()->GetSeparator(m_segment));
    return found == separators.end() ? 0 : static_cast<int32_t>(found - separators.begin());
}

void OktNumberingDialogController::SetCustomizeSeparatorIndex(int32_t index)
{
    if (m_command != nullptr && index >= 0 && index < static_cast<int32_t>(GetSeparators().size()))
        m_command->GetSettings()->SetSeparator(m_segment, GetSeparators()[static_cast<size_t>(index)]);
}

std::optional<CString> OktNumberingDialogController::GetNumberingStringForSegment(int32_t segment) const
{
    if (m_command == nullptr || segment < 0 || segment > GetDepthIndex())
        return std::nullopt;
    // The raw pair as stored, so a space separator still reads "_" on the segment button and in
    // the preview.
    return m_command->GetSettings()->GetScheme(segment) + m_command->GetSettings()->GetSeparator(segment);
}

std::optional<CString> OktNumberingDialogController::GetPreviewStringForLevel(int32_t level) const
{
    if (m_command == nullptr || level < 0 || level > GetDepthIndex())
        return std::nullopt;
    // The level counts from 0 but the label text from 1, hence the + 1. For level 1 with the label
    // "Part", "1" and "." in segment 0 and "a" and ")" in segment 1, the result is "Part 1.a)";
    // without a label it is "1.a)".
    CString preview = m_command->GetSettings()->GetLevelText(level + 1);
    if (!preview.IsEmpty())
        preview += CString(u" ");
    for (int32_t segment = 0; segment <= level; ++segment)
        preview += *GetNumberingStringForSegment(segment);
    return preview;
}

namespace OktNumberingDialogDetail {

// Looks up a dialog text by its resource key and gives it as UTF-8, the encoding GTK takes.
std::string Text(const char* key)
{
    return CString::StringFromResource(CString(key).GetNativeString()).GetUTF8();
}

// The dialog's controls over the controller; every change goes to the command at once and the
// dependent controls are read back.
struct Controls {
    OktNumberingDialogController* controller = nullptr;
    // True while Refresh fills the controls. Their signals fire for changes made by code as well,
    // and Apply drops those.
    bool refreshing = false;
    GtkWidget* scheme = nullptr;
    GtkWidget* depth = nullptr;
    GtkWidget* repeat = nullptr;
    GtkWidget* segments[CktNumberingQuery::kLevels] = {};
    GtkWidget* schemeCharacter = nullptr;
    GtkWidget* separator = nullptr;
    GtkWidget* labels[CktNumberingQuery::kLevels] = {};
    GtkWidget* previews[CktNumberingQuery::kLevels] = {};
};

// Reloads everything rather than just what changed, since one setting can affect many controls: a
// new scheme alters segments and previews, a new depth enables or disables levels. The flag must
// cover the whole run; without it each value set here would come back as a user edit and start
// another Refresh.
void Refresh(Controls& c)
{
    OktNumberingDialogController& d = *c.controller;
    c.refreshing = true;
    // The rows are rebuilt each time because the custom entry comes and goes. Emptying the combo
    // also clears its active row, so this has to come before the selection is set.
    gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(c.scheme));
    for (const CString& item : d.GetSchemePopupItems())
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(c.scheme), item.GetUTF8().c_str());
    const int32_t scheme = d.GetSchemeIndex();
    gtk_combo_box_set_active(GTK_COMBO_BOX(c.scheme),
                             scheme == OktNumberingDialogController::kCustomSchemeIndex ? CktNumberingQuery::kPatterns + 1 : scheme);
    gtk_combo_box_set_active(GTK_COMBO_BOX(c.depth), d.GetDepthIndex());
    gtk_combo_box_set_active(GTK_COMBO_BOX(c.repeat), d.GetRepeatTag());
    for (int32_t level = 1; level <= CktNumberingQuery::kLevels; ++level) {
        GtkWidget* label = c.labels[level - 1];
        gtk_widget_set_sensitive(label, d.IsLevelLabelFieldEnabled(level));
        const std::string text = d.GetLevelLabelString(level).value_or(CString()).GetUTF8();
        // Rewriting an equal text would move the cursor of the entry the user is typing in. A
        // level beyond the depth shows an empty entry, but since the signal is dropped its text in
        // the settings is not overwritten.
        if (text != gtk_entry_get_text(GTK_ENTRY(label)))
            gtk_entry_set_text(GTK_ENTRY(label), text.c_str());
        gtk_label_set_text(GTK_LABEL(c.previews[level - 1]), d.GetPreviewStringForLevel(level - 1).value_or(CString()).GetUTF8().c_str());
        GtkWidget* segment = c.segments[level - 1];
        gtk_button_set_label(GTK_BUTTON(segment), d.GetNumberingStringForSegment(level - 1).value_or(CString()).GetUTF8().c_str());
        gtk_widget_set_sensitive(segment, d.IsSegmentEnabled(level - 1));
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(segment), d.GetCustomizeSegmentIndex() == level - 1);
    }
    gtk_combo_box_set_active(GTK_COMBO_BOX(c.schemeCharacter), d.GetCustomizeSchemeIndex());
    gtk_combo_box_set_active(GTK_COMBO_BOX(c.separator), d.GetCustomizeSeparatorIndex());
    c.refreshing = false;
}

// Runs a change unless the controls are being read back, then reads them back.
template <typename Change>
void Apply(Controls& c, Change change)
{
    if (c.refreshing)
        return;
    change(*c.controller);
    Refresh(c);
}

int ActiveOf(GtkWidget* combo)
{
    return gtk_combo_box_get_active(GTK_COMBO_BOX(combo));
}

// No row is active yet; the first Refresh selects one.
GtkWidget* ComboOf(const std::vector<std::string>& items)
{
    GtkWidget* combo = gtk_combo_box_text_new();
    for (const std::string& item : items)
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(combo), item.c_str());
    return combo;
}

gboolean IsSeparatorRow(GtkTreeModel* model, GtkTreeIter* iter, gpointer)
{
    gchar* text = nullptr;
    gtk_tree_model_get(model, iter, 0, &text, -1);
    // Matches the empty item that GetSchemePopupItems puts before the custom entry. The text is a
    // copy made by the tree model, so it is freed here.
    const bool separator = text == nullptr || *text == '\0';
    g_free(text);
    return separator ? TRUE : FALSE;
}

void Attach(GtkWidget* grid, const char* key, GtkWidget* control, int row)
{
    GtkWidget* label = gtk_label_new(Text(key).c_str());
    gtk_widget_set_halign(label, GTK_ALIGN_END);
    gtk_grid_attach(GTK_GRID(grid), label, 0, row, 1, 1);
    // The control spans two columns because the level rows further down use them separately, for
    // the entry and its preview.
    gtk_grid_attach(GTK_GRID(grid), control, 1, row, 2, 1);
}

// The dialog with its Remove, Cancel and OK buttons, and the grid its controls go into.
GtkWidget* MakeDialog(GtkWindow* parent, bool canRemove, GtkWidget*& grid)
{
    GtkWidget* dialog = gtk_dialog_new_with_buttons(Text("IDS_NUMBERING_DIALOG_TITLE").c_str(), parent, GTK_DIALOG_MODAL,
                                                    Text("IDS_NUMBERING_DIALOG_REMOVE").c_str(), 2,
                                                    Text("IDS_NUMBERING_DIALOG_CANCEL").c_str(), GTK_RESPONSE_CANCEL,
                                                    Text("IDS_NUMBERING_DIALOG_OK").c_str(), GTK_RESPONSE_OK, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    gtk_dialog_set_response_sensitive(GTK_DIALOG(dialog), 2, canRemove);
    grid = gtk_grid_new();
    gtk_grid_set_row_spacing(GTK_GRID(grid), 4);
    gtk_grid_set_column_spacing(GTK_GRID(grid), 6);
    gtk_container_set_border_width(GTK_CONTAINER(grid), 8);
    // From here on the dialog owns the grid; the caller only fills it and destroys the dialog.
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), grid);
    return dialog;
}

}  // namespace OktNumberingDialogDetail

void OktNumberingDialogController::RunSheet()
{
    namespace Detail = OktNumberingDialogDetail;
    Begin();
    // Without a topic there is nothing to number: the command is dropped and no dialog opens.
    if (m_command == nullptr || m_command->GetTopic() == nullptr) {
        m_command.reset();
        return;
    }
    GtkWidget* grid = nullptr;
    // Remove can be pressed only if there were settings when the sheet opened.
    GtkWidget* dialog = Detail::MakeDialog(m_mainWindow, m_command->HasSettings(), grid);

    // Lives on the stack while the signal handlers hold its address. That works because the dialog
    // is run and destroyed before this method returns.
    Detail::Controls c;
    c.controller = this;
    // Left empty, unlike the other combos, because Refresh supplies its rows.
    c.scheme = gtk_combo_box_text_new();
    gtk_combo_box_set_row_separator_func(GTK_COMBO_BOX(c.scheme), Detail::IsSeparatorRow, nullptr, nullptr);
    std::vector<std::string> depths;
    for (int32_t level = 1; level <= CktNumberingQuery::kLevels; ++level)
        depths.push_back(std::to_string(level));
    c.depth = Detail::ComboOf(depths);
    // The row order carries the meaning: rows 0 to 3 are passed on as the repeat value, so the
    // texts cannot be reordered on their own.
    c.repeat = Detail::ComboOf({Detail::Text("IDS_NUMBERING_REPEAT_FIRST"), Detail::Text("IDS_NUMBERING_REPEAT_LAST"),
                                Detail::Text("IDS_NUMBERING_REPEAT_BACK"), Detail::Text("IDS_NUMBERING_REPEAT_NONE")});
    std::vector<std::string> characters;
    for (const CString& character : GetSchemeCharacters())
        characters.push_back(character.GetUTF8());
    c.schemeCharacter = Detail::ComboOf(characters);
    std::vector<std::string> separators;
    for (const CString& separator : GetSeparators())
        separators.push_back(separator.IsEmpty() ? Detail::Text("IDS_NUMBERING_SEPARATOR_NONE")
                             : separator == CString(u"_") ? Detail::Text("IDS_NUMBERING_SEPARATOR_SPACE")
                                                          : separator.GetUTF8());
    c.separator = Detail::ComboOf(separators);

    // One button per level; the pressed one is the level being customised.
    GtkWidget* segmentBox = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_style_context_add_class(gtk_widget_get_style_context(segmentBox), "linked");
    GSList* group = nullptr;
    for (int32_t level = 0; level < CktNumberingQuery::kLevels; ++level) {
        c.segments[level] = gtk_radio_button_new_with_label(group, "");
        // Fetched again after each button, as the group's list changes when a button joins. Being
        // in one group keeps a single level pressed.
        group = gtk_radio_button_get_group(GTK_RADIO_BUTTON(c.segments[level]));
        // Draws a push button instead of a radio mark, so the number text fills the segment.
        gtk_toggle_button_set_mode(GTK_TOGGLE_BUTTON(c.segments[level]), FALSE);
        gtk_widget_set_size_request(c.segments[level], 44, -1);
        gtk_box_pack_start(GTK_BOX(segmentBox), c.segments[level], TRUE, TRUE, 0);
    }

    int row = 0;
    Detail::Attach(grid, "IDS_NUMBERING_DIALOG_SCHEME", c.scheme, row++);
    Detail::Attach(grid, "IDS_NUMBERING_DIALOG_LEVEL", segmentBox, row++);
    Detail::Attach(grid, "IDS_NUMBERING_DIALOG_CHARACTER", c.schemeCharacter, row++);
    Detail::Attach(grid, "IDS_NUMBERING_DIALOG_SEPARATOR", c.separator, row++);
    Detail::Attach(grid, "IDS_NUMBERING_DIALOG_DEPTH", c.depth, row++);
    Detail::Attach(grid, "IDS_NUMBERING_DIALOG_REPEAT", c.repeat, row++);
    for (int32_t level = 0; level < CktNumberingQuery::kLevels; ++level) {
        c.labels[level] = gtk_entry_new();
        gtk_entry_set_width_chars(GTK_ENTRY(c.labels[level]), 14);
        c.previews[level] = gtk_label_new("");
        gtk_widget_set_halign(c.previews[level], GTK_ALIGN_START);
        const std::string caption = Detail::Text("IDS_NUMBERING_DIALOG_LEVEL_LABEL") + " " + std::to_string(level + 1);
        GtkWidget* label = gtk_label_new(caption.c_str());
        gtk_widget_set_halign(label, GTK_ALIGN_END);
        gtk_grid_attach(GTK_GRID(grid), label, 0, row, 1, 1);
        gtk_grid_attach(GTK_GRID(grid), c.labels[level], 1, row, 1, 1);
        gtk_grid_attach(GTK_GRID(grid), c.previews[level], 2, row, 1, 1);
        ++row;
    }
    // Loads the current settings before the handlers are connected.
    Detail::Refresh(c);

    // One handler serves the five combos and tells them apart by widget. The plus sign turns the
    // lambda into a plain function pointer, which G_CALLBACK needs; hence it captures nothing and
    // gets the controls through the data pointer.
    const auto onCombo = +[](GtkComboBox* combo, gpointer data) {
        auto& controls = *static_cast<Detail::Controls*>(data);
        const int active = gtk_combo_box_get_active(combo);
        GtkWidget* widget = GTK_WIDGET(combo);
        Detail::Apply(controls, [&](OktNumberingDialogController& d) {
            if (widget == controls.scheme)
                d.SetSchemeIndex(active);
            else if (widget == controls.depth)
                d.SetDepthIndex(active);
            else if (widget == controls.repeat)
                d.SetRepeatTag(active);
            else if (widget == controls.schemeCharacter)
                d.SetCustomizeSchemeIndex(active);
            else if (widget == controls.separator)
                d.SetCustomizeSeparatorIndex(active);
        });
    };
    for (GtkWidget* combo : {c.scheme, c.depth, c.repeat, c.schemeCharacter, c.separator})
        g_signal_connect(combo, "changed", G_CALLBACK(onCombo), &c);
    const auto onSegment = +[](GtkToggleButton* button, gpointer data) {
        auto& controls = *static_cast<Detail::Controls*>(data);
        // Changing the level toggles two buttons, the one released and the one pressed; only the
        // pressed one names the new level.
        if (!gtk_toggle_button_get_active(button))
            return;
        for (int32_t level = 0; level < CktNumberingQuery::kLevels; ++level)
            if (GTK_WIDGET(button) == controls.segments[level])
                Detail::Apply(controls, [level](OktNumberingDialogController& d) { d.SetCustomizeSegmentIndex(level); });
    };
    for (GtkWidget* segment : c.segments)
        g_signal_connect(segment, "toggled", G_CALLBACK(onSegment), &c);
    const auto onLabel = +[](GtkEditable* editable, gpointer data) {
        auto& controls = *static_cast<Detail::Controls*>(data);
        for (int32_t level = 0; level < CktNumberingQuery::kLevels; ++level)
            if (GTK_WIDGET(editable) == controls.labels[level]) {
                // The text is copied before Apply, because Refresh may write to the same entry
                // while the change is still being handled.
                const CString text(gtk_entry_get_text(GTK_ENTRY(editable)));
                Detail::Apply(controls, [level, &text](OktNumberingDialogController& d) { d.SetLevelLabelString(level + 1, text); });
            }
    };
    for (GtkWidget* label : c.labels)
        g_signal_connect(label, "changed", G_CALLBACK(onLabel), &c);

    gtk_widget_show_all(dialog);
    // Blocks until a button is pressed or the window is closed. Meanwhile the handlers edit the
    // command's settings, not the document.
    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    // The response is already in hand, so the dialog is gone before the command changes the
    // document.
    gtk_widget_destroy(dialog);
    if (response == 2)
        RemoveNumbering();
    else
        End(response == GTK_RESPONSE_OK ? 1 : 0);
}
