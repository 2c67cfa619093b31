/*
 * Both the buttons and the static entry points end up in Run, which builds a command from the
 * map's stored query and the word now shown, processes it and hands the result to Update. Update
 * keeps the new word, guesses and status in the one shared instance, and the next Run takes that
 * word as the one to change, ignore or learn. So a find step has to come before those answers for
 * them to have a word to work on. The window is built on demand, and the checking steps also work
 * without it, since Update then skips the widgets.
 */
#include "OktSpellingPanelController.h"

#include "AppKit/TlSpellChecker.h"
#include "CktApplication.h"
#include "CktCommand.h"
#include "CktDocument.h"
#include "CktDocumentPropertyCommand.h"
#include "CktSpellChecker.h"
#include "CktSpellingChangeCommand.h"
#include "CktSpellingCommand.h"
#include "OktSpellingService.h"

#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>

namespace OktSpellingPanelDetail {

// The values travel as plain ints through Run and the buttons' object data. kFindNext is 0, which
// is why the buttons store the value plus one.
enum Answer { kFindNext, kIgnore, kChange, kLearn };

// Returns an owned UTF-8 string, the encoding GTK expects. A caller's c_str() on the result lasts
// until the end of the full expression, long enough for the GTK call it is passed to.
std::string Text(CFStringRef key)
{
    return CString::StringFromResource(key).GetUTF8();
}

// The map of the active window; while the panel itself is active, the map checked last as long
// as it is open.
CktDocument* ActiveDocument(CktDocument* last)
{
    CktApplication* application = CktApplication::GetApplication();
    if (application == nullptr)
        return nullptr;
    if (application->GetActiveDocument() != nullptr)
        return application->GetActiveDocument();
    // The remembered pointer is compared with the open maps and not dereferenced here, so a map
    // closed since the last check gives null instead of a stale pointer.
    for (uint32_t index = 0; index < application->GetDocumentCount(); ++index)
        if (application->GetDocument(index) == last && last != nullptr)
            return last;
    return nullptr;
}

}  // namespace OktSpellingPanelDetail

OktSpellingPanelController& OktSpellingPanelController::GetSingleton()
{
    // Allocated once and not deleted, so no destructor runs at exit and the widget callbacks can
    // reach the instance for as long as the program runs.
    static OktSpellingPanelController* controller = new OktSpellingPanelController();
    return *controller;
}

CktSpellingQuery& OktSpellingPanelController::QueryOf(CktDocument* document)
{
    auto found = m_queries.find(document);
    // A map's first step starts with all checks switched on. The returned reference stays valid
    // while other maps are added, because std::map does not move its elements; it ends when Forget
    // erases the entry.
    if (found == m_queries.end()) {
        CktSpellingQuery query;
        query.checkMask = CktSpellingQuery::kCheckAll;
        found = m_queries.emplace(document, query).first;
    }
    return found->second;
}

void OktSpellingPanelController::Forget(CktDocument* document)
{
    // The keys are bare pointers: without this a new map allocated at the same address would take
    // over the closed map's query and result kind.
    GetSingleton().m_queries.erase(document);
    GetSingleton().m_lastKinds.erase(document);
}

void OktSpellingPanelController::ShowPanel(CktDocument* document)
{
    OktSpellingPanelController& panel = GetSingleton();
    // Build comes before the search, since Update fills the widgets only if the window exists. On
    // later calls it returns at once and the existing window is brought forward.
    panel.Build();
    gtk_window_present(GTK_WINDOW(panel.m_window));
    FindNext(document);
}

void OktSpellingPanelController::FindNext(CktDocument* document)
{
    GetSingleton().Run(document, OktSpellingPanelDetail::kFindNext, CString());
}

void OktSpellingPanelController::Ignore(CktDocument* document)
{
    GetSingleton().Run(document, OktSpellingPanelDetail::kIgnore, CString());
}

void OktSpellingPanelController::Change(CktDocument* document, const CString& replacement)
{
    GetSingleton().Run(document, OktSpellingPanelDetail::kChange, replacement);
}

void OktSpellingPanelController::Learn(CktDocument* document)
{
    GetSingleton().Run(document, OktSpellingPanelDetail::kLearn, CString());
}

void OktSpellingPanelController::SetLanguage(const CString& language)
{
    // Works on a copy, because Build passes m_language itself as the argument. "de_DE" becomes
    // "de-de", the same form Build gives the list's ids, so the two can be matched.
    std::string tag = language.GetUTF8();
    for (char& c : tag)
        c = c == '_' ? '-' : static_cast<char>(g_ascii_tolower(c));
    m_language = CString(tag.c_str());
    // The language is already stored at this point, so a call before the window exists is not
    // lost: Build calls again to select it in the list.
    if (m_languageList == nullptr || tag.empty())
        return;
    // Selecting fails when no row has this id, as for a map language without an installed
    // dictionary. Such a tag is then added as its own label and selected, so the list still shows
    // the current language.
    if (!gtk_combo_box_set_active_id(GTK_COMBO_BOX(m_languageList), tag.c_str())) {
        gtk_combo_box_text_append(GTK_COMBO_BOX_TEXT(m_languageList), tag.c_str(), tag.c_str());
        gtk_combo_box_set_active_id(GTK_COMBO_BOX(m_languageList), tag.c_str());
    }
}

bool OktSpellingPanelController::SetDocumentLanguage(CktDocument* document)
{
    const CString& language = GetSingleton().m_language;
    if (document == nullptr || language.IsEmpty())
        return false;
    CktDocumentPropertyCommand command(document, true);
    // Asked before the language is set on the command; a map that refuses the property change is
    // left untouched and the caller gets false.
    if (!command.CanExecute())
        return false;
    command.m_language = language;
    CktCommand::ProcessInDocument(&command);
    return true;
}

void OktSpellingPanelController::Run(CktDocument* document, int answer, const CString& replacement)
{
    // Once the check is over no word is shown, and Change has nothing to replace.
    if (document == nullptr || (answer == OktSpellingPanelDetail::kChange && m_word.IsEmpty()))
        return;
    m_lastDocument = document;
    // The checker takes the map's language.
    SetLanguage(CktSpellChecker::GetLanguageCode(CktSpellChecker::GetDocumentLanguage(document)));
    CktSpellingQuery& query = QueryOf(document);
    // Find next sends an empty word, while the other answers name the word shown, which is the one
    // they act on. The query is a reference into m_queries, so both fields are kept for this map.
    query.word = answer == OktSpellingPanelDetail::kFindNext ? CString() : m_word;
    query.replacement = replacement;
    // Declared before the command, which is given its address: locals are destroyed in reverse
    // order, so the checker outlives the command.
    CktSpellChecker checker;
    std::unique_ptr<CktSpellingCommand> command;
    // A change also needs the result kind of the map's previous step. For a map without one, the
    // lookup inserts 0.
    if (answer == OktSpellingPanelDetail::kChange)
        command = std::make_unique<CktSpellingChangeCommand>(document, &checker, m_lastKinds[document]);
    else
        command = std::make_unique<CktSpellingCommand>(document, &checker);
    command->SetQuery(query);
    if (answer == OktSpellingPanelDetail::kIgnore)
        command->SetIgnoreAll(true);
    else if (answer == OktSpellingPanelDetail::kLearn)
        command->SetAddToDictionary(true);
    // Stopping here leaves the word, guesses and status of the previous step on show, though the
    // language and the query have already been updated.
    if (!command->CanExecute())
        return;
    CktCommand::ProcessInDocument(command.get());
    // The results are read after processing, when the command has run. The kind is kept per map,
    // so switching between maps does not mix up their next change.
    m_lastKinds[document] = command->GetResultKind();
    Update(document, command->GetMisspelledWord(), command->IsLanguageMissing());
}

void OktSpellingPanelController::Update(CktDocument* document, const CString& word, bool languageMissing)
{
    m_word = word;
    m_guesses.clear();
    const CString language = CktSpellChecker::GetLanguageCode(CktSpellChecker::GetDocumentLanguage(document));
    // A missing dictionary is tested first, because an empty word would otherwise be reported as a
    // finished check.
    if (languageMissing) {
        m_status.Format(CString::StringFromResource(CFSTR("IDS_SPELLING_NO_DICTIONARY")), language.GetNativeString());
    } else if (word.IsEmpty()) {
        m_status = CString::StringFromResource(CFSTR("IDS_SPELLING_DONE"));
    } else {
        m_status.Empty();
        // Without a checker for the language the guesses stay empty, and the entry below falls
        // back to the word itself.
        if (const TlSpellChecker* checker = OktSpellingService::Shared().CheckerFor(language))
            for (const std::u16string& guess : checker->Guesses(std::u16string(word.GetUTF16Ptr(), static_cast<size_t>(word.GetLength()))))
                m_guesses.push_back(CString(guess.c_str(), guess.size()));
    }
    // The word, guesses and status are complete by now, so the getters answer correctly even when
    // the panel was never opened.
    if (m_window == nullptr)
        return;
    gtk_widget_set_sensitive(m_changeButton, !m_word.IsEmpty());
    gtk_label_set_text(GTK_LABEL(m_wordLabel), m_word.GetUTF8().c_str());
    gtk_label_set_text(GTK_LABEL(m_statusLabel), m_status.GetUTF8().c_str());
    gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(m_guessList));
    for (const CString& guess : m_guesses)
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(m_guessList), guess.GetUTF8().c_str());
    GtkWidget* entry = gtk_bin_get_child(GTK_BIN(m_guessList));
    // The entry offers the first guess, or the word itself when there are none: guesses "house"
    // and "horse" put "house" there. After a finished check both are empty and so is the entry.
    gtk_entry_set_text(GTK_ENTRY(entry), m_guesses.empty() ? m_word.GetUTF8().c_str() : m_guesses.front().GetUTF8().c_str());
}

void OktSpellingPanelController::Build()
{
    namespace Detail = OktSpellingPanelDetail;
    if (m_window != nullptr)
        return;
    m_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(m_window), Detail::Text(CFSTR("IDS_SPELLING_PANEL_TITLE")).c_str());
    gtk_window_set_type_hint(GTK_WINDOW(m_window), GDK_WINDOW_TYPE_HINT_UTILITY);
    gtk_window_set_resizable(GTK_WINDOW(m_window), FALSE);
    // Closing hides the window instead of destroying it, so the widget pointers stay valid and
    // Build need not run again.
    g_signal_connect(m_window, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_set_row_spacing(GTK_GRID(grid), 6);
    gtk_grid_set_column_spacing(GTK_GRID(grid), 6);
    gtk_container_set_border_width(GTK_CONTAINER(grid), 10);
    gtk_container_add(GTK_CONTAINER(m_window), grid);
    m_wordLabel = gtk_label_new("");
    gtk_widget_set_halign(m_wordLabel, GTK_ALIGN_START);
    gtk_label_set_selectable(GTK_LABEL(m_wordLabel), TRUE);
    m_guessList = gtk_combo_box_text_new_with_entry();
    // This is the entry inside the combo box, the same widget Update fills and the buttons read,
    // so a picked guess and typed text arrive by one route.
    m_replacement = gtk_bin_get_child(GTK_BIN(m_guessList));
    m_statusLabel = gtk_label_new("");
    gtk_widget_set_halign(m_statusLabel, GTK_ALIGN_START);
    GtkWidget* wordCaption = gtk_label_new(Detail::Text(CFSTR("IDS_SPELLING_PANEL_WORD")).c_str());
    GtkWidget* changeCaption = gtk_label_new_with_mnemonic(Detail::Text(CFSTR("IDS_SPELLING_PANEL_CHANGE_TO")).c_str());
    gtk_label_set_mnemonic_widget(GTK_LABEL(changeCaption), m_replacement);
    gtk_widget_set_halign(wordCaption, GTK_ALIGN_END);
    gtk_widget_set_halign(changeCaption, GTK_ALIGN_END);
    gtk_grid_attach(GTK_GRID(grid), wordCaption, 0, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), m_wordLabel, 1, 0, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), changeCaption, 0, 1, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), m_guessList, 1, 1, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), m_statusLabel, 0, 2, 2, 1);
    // The languages of the installed dictionaries; the one chosen is the current language.
    m_languageList = gtk_combo_box_text_new();
    gtk_widget_set_name(m_languageList, "spelling-language");
    for (const std::string& installed : TlSpellChecker::InstalledLanguages()) {
        std::string id = installed;
        for (char& c : id)
            c = c == '_' ? '-' : static_cast<char>(g_ascii_tolower(c));
        gtk_combo_box_text_append(GTK_COMBO_BOX_TEXT(m_languageList), id.c_str(), installed.c_str());
    }
    // Selects the stored language before the handler is connected, so restoring it does not count
    // as a choice. With no language yet, nothing is selected.
    SetLanguage(m_language);
    g_signal_connect(m_languageList, "changed", G_CALLBACK(+[](GtkComboBox* list, gpointer) {
                         // The id is null when no row is active, and the language then stays as it
                         // was. A choice made here lasts until the next Run, which sets the
                         // checked map's language again.
                         if (const gchar* id = gtk_combo_box_get_active_id(list))
                             GetSingleton().m_language = CString(id);
                     }),
                     nullptr);
    GtkWidget* languageCaption = gtk_label_new_with_mnemonic(Detail::Text(CFSTR("IDS_SPELLING_PANEL_LANGUAGE")).c_str());
    gtk_label_set_mnemonic_widget(GTK_LABEL(languageCaption), m_languageList);
    gtk_widget_set_halign(languageCaption, GTK_ALIGN_END);
    gtk_grid_attach(GTK_GRID(grid), languageCaption, 0, 3, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), m_languageList, 1, 3, 1, 1);
    GtkWidget* buttons = gtk_button_box_new(GTK_ORIENTATION_HORIZONTAL);
    gtk_box_set_spacing(GTK_BOX(buttons), 6);
    gtk_grid_attach(GTK_GRID(grid), buttons, 0, 4, 2, 1);
    const struct {
        CFStringRef key;
        int answer;
    } actions[] = {{CFSTR("IDS_SPELLING_PANEL_CHANGE"), Detail::kChange},
                   {CFSTR("IDS_SPELLING_PANEL_FIND_NEXT"), Detail::kFindNext},
                   {CFSTR("IDS_SPELLING_PANEL_IGNORE"), Detail::kIgnore},
                   {CFSTR("IDS_SPELLING_PANEL_LEARN"), Detail::kLearn}};
    for (const auto& action : actions) {
        GtkWidget* button = gtk_button_new_with_mnemonic(Detail::Text(action.key).c_str());
        // One is added because 0 as a pointer is NULL, the same as no data: kFindNext is stored as
        // 1 and read back as 1 - 1 = 0.
        g_object_set_data(G_OBJECT(button), "answer", GINT_TO_POINTER(action.answer + 1));
        g_signal_connect(button, "clicked", G_CALLBACK(+[](GtkButton* clicked, gpointer) {
                             OktSpellingPanelController& panel = GetSingleton();
                             const int answer = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(clicked), "answer")) - 1;
                             const CString replacement(gtk_entry_get_text(GTK_ENTRY(panel.m_replacement)));
                             // With no map to work on ActiveDocument gives null, and Run then
                             // returns without doing anything.
                             panel.Run(Detail::ActiveDocument(panel.m_lastDocument), answer, replacement);
                         }),
                         nullptr);
        gtk_container_add(GTK_CONTAINER(buttons), button);
        if (action.answer == Detail::kChange)
            m_changeButton = button;
    }
    // The window may be built after a word was found without it, so the button starts from the
    // current word. This mirrors Run, which refuses a change when there is no word.
    gtk_widget_set_sensitive(m_changeButton, !m_word.IsEmpty());
    // Shows the contents only; the window itself appears when ShowPanel presents it.
    gtk_widget_show_all(grid);
}
