// The context menus of a map view: one template per kind of object, chosen by the id the
// controller asks for, copied and adapted to the document and the selection before it pops up.
// The spelling guesses of the topic menu keep the topic by id, process-wide, until one is
// chosen.
#pragma once

#include "CString.h"
#include "CktId.h"

#include <AppKit/TlMenu.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CktDocument;
class CktTopic;
class OktMapViewActions;
class TlSpellChecker;

class OktMapViewContextMenus {
public:
    enum : int32_t {
        kTopicMenu = 388,
        kMainMenu = 390,
        kBoundaryMenu = 2548,
        kRelationshipMenu = 399,
        kPriorityMenu = 3335,
        kPercentageMenu = 3345,
        kLevelOfDetailMenu = 397,
        kCommentMenu = 3309,
        kHyperlinkMenu = 2231,
        kAlertMenu = 4273,
        kBookmarkMenu = 3870,
        kTagMenu = 4363,
        kTaskInfoMenu = 3533,
        kAttachmentMenu = 4376,
        kTextLabelMenu = 4420,
        kNotesMenu = 2758,
        kIconMenu = 3246,
    };
    // Tags the adapters look for.
    enum : int32_t { kTagLevelOfDetailItem = 397, kTagTextLabelsItem = 1000, kTagTextLabelsPlaceholder = 4423 };

    // Finds the first misspelled word of a text (location and length in UTF-16 units, false when
    // none) and the guesses for a word.
    struct SpellChecker {
        std::function<bool(const CString& text, int32_t& location, int32_t& length)> firstMisspelled;
        std::function<std::vector<CString>(const CString& word)> guesses;
    };

    struct Host {
        std::function<CktDocument*()> document;
        OktMapViewActions* actions = nullptr;
        // The window's notes pane is showing.
        std::function<bool()> notesShowing;
    };

    explicit OktMapViewContextMenus(Host host);

    static bool IsKnownId(int32_t id);
    // The object id of the template in the builder file ("menu-388").
    static std::string TemplateName(int32_t id);
    // The builder file of the templates, read once per process; tests may point elsewhere.
    static void SetTemplatesPath(const std::string& path);

    // The adapted copy of the template, ready to validate; false for an unknown id or a missing
    // template. Items of text labels name the actions "win.textLabel-<n>" of GetTextLabels.
    bool Prepare(int32_t id, TlMenu& menu);

    // The adapters, each on a copy.
    void AdjustTopicContextMenu(TlMenu& menu);
    void AdjustTextLabelsMenu(std::vector<TlMenuItem>& items);
    void AdjustNotesMenu(TlMenu& menu);
    void AdjustAttachmentMenu(TlMenu& menu);
    void AdjustIconMenu(TlMenu& menu);
    void AdjustPriorityContextMenu(TlMenu& menu);
    void AdjustPercentageContextMenu(TlMenu& menu);
    // The stock pictures of priorities and completion steps on the view's own templates, once.
    void InitPriorityIcons(TlMenu& menu);
    void InitTaskPercentageIcons(TlMenu& menu);

    // The labels of the text-label items of the last prepared menu, by item number, and whether
    // each is checked.
    struct TextLabelItem {
        CString label;
        bool checked = false;
    };
    const std::vector<TextLabelItem>& GetTextLabels() const { return m_textLabels; }

    // The desktop's checker as the menus' checker, asked for when the menus first check a word
    // (loading a dictionary costs the launch); null: no dictionary. What it answers must outlive
    // the checker made here.
    static SpellChecker SpellCheckerOf(std::function<const TlSpellChecker*()> checker);
    // Spelling: the shared checker (none: no spelling items).
    static void SetSpellChecker(const SpellChecker* checker);
    // Remembers the topic and the range of its first misspelled word; the word or empty.
    CString GetMisspelledWord(CktTopic* topic);
    // The guesses above a separator at the top of the menu, in the checker's order.
    void AddSpellingGuesses(TlMenu& menu, CktTopic* topic);
    // Replaces the remembered word with the guess; nothing when the topic is gone or the text
    // no longer has the word there.
    void DoSpellingGuess(const CString& guess);
    // The guess of the n-th spelling item of the last prepared menu.
    bool DoSpellingGuessItem(int32_t index);
    const std::vector<CString>& GetSpellingGuesses() const { return m_guesses; }

private:
    const TlMenu* Template(int32_t id);

    Host m_host;
    std::map<int32_t, TlMenu> m_templates;
    bool m_priorityIconsDone = false;
    bool m_percentageIconsDone = false;
    std::vector<TextLabelItem> m_textLabels;
    std::vector<CString> m_guesses;
};
