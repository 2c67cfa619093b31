/*
 * Carries a document's page setup in plain fields: the constructor fills them from the printing
 * options and Execute writes them back, with room in between for a caller to edit them.
 * ForEachSetting is the one list that pairs options with fields. Loading, filling in defaults,
 * comparing and writing all go through it, so a setting added there takes part in all four steps.
 */
#include "CktPageSetupCommand.h"

#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktMap.h"
#include "CktPrintingFontInternal.h"
#include "CktPrintingOptionsProperty.h"
#include "CktStoredValue.h"
#include "EktPageOrientation.h"
#include "EktTextAlignment.h"

#include <CoreFoundation/CFString.h>

#include <type_traits>
#include <utility>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktPageSetupCommand, CktCommand)

namespace CktPageSetupCommandSupport {

// A font value without its attribute reads as an absent font attribute does; any other value
// as its type's zero here, and then as the constructor completes it.
template <typename Value>
auto Read(const Value& value)
{
    // Decided at compile time by whether the value's type offers GetAbsentValue(); the branch not
    // taken need not compile for that type.
    if constexpr (requires { value.GetAbsentValue(); }) {
        return value.Get();
    } else {
        return CktStoredValue(value);
    }
}

// Calls visit(typed value, the command's field) for every setting.
template <typename Command, typename Visit>
void ForEachSetting(Command& c, CktPrintingOptionsProperty* o, Visit&& visit)
{
    visit(o->m_leftMargin, c.m_leftMargin);
    visit(o->m_topMargin, c.m_topMargin);
    visit(o->m_rightMargin, c.m_rightMargin);
    visit(o->m_bottomMargin, c.m_bottomMargin);
    visit(o->m_pageOrientation, c.m_pageOrientation);
    visit(o->m_verticalNumberOfPages, c.m_verticalNumberOfPages);
    visit(o->m_horizontalNumberOfPages, c.m_horizontalNumberOfPages);
    visit(o->m_fitToPage, c.m_fitToPage);
    visit(o->m_printPageSeparators, c.m_printPageSeparators);
    visit(o->m_printPageNumbers, c.m_printPageNumbers);
    visit(o->m_printBackground, c.m_printBackground);
    visit(o->m_printBorder, c.m_printBorder);
    visit(o->m_printHeader, c.m_printHeader);
    visit(o->m_printFooter, c.m_printFooter);
    visit(o->m_borderColor, c.m_borderColor);
    visit(o->m_headerTextAlignment, c.m_headerTextAlignment);
    visit(o->m_footerTextAlignment, c.m_footerTextAlignment);
    visit(o->m_headerText, c.m_headerText);
    visit(o->m_footerText, c.m_footerText);
    // Header and footer font go through the same seven visits. The pair type is taken from the
    // header field, so the footer field must have the same type.
    const std::pair<CktPrintingFontInternal*, decltype(&c.m_headerFont)> fonts[] = {
        {o->GetHeaderFontInternal(), &c.m_headerFont}, {o->GetFooterFontInternal(), &c.m_footerFont}};
    for (const auto& [font, field] : fonts) {
        visit(font->GetNameValue(), field->name);
        visit(font->GetBoldValue(), field->bold);
        visit(font->GetItalicValue(), field->italic);
        visit(font->GetUnderlineValue(), field->underline);
        visit(font->GetStrikethroughValue(), field->strikethrough);
        visit(font->GetSizeValue(), field->size);
        visit(font->GetColorValue(), field->color);
    }
}

}  // namespace CktPageSetupCommandSupport

CktPageSetupCommand::CktPageSetupCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_FILE_PAGE_SETUP"));
    CktPrintingOptionsProperty* options = GetPrintingOptions();
    if (options == nullptr)
        return;
    CktPageSetupCommandSupport::ForEachSetting(*this, options, [](auto& value, auto& field) {
        // The cast converts from the stored type to the field's own type, which may differ.
        field = static_cast<std::remove_cvref_t<decltype(field)>>(CktPageSetupCommandSupport::Read(value));
    });
    // An option never read nor set, as in a new map, reads as in a document read without it:
    // margins, automatic orientation, fitted to one page.
    options->ForEachReadDefault([this, options](auto& member, const auto& initial) {
        // A value that was read or set keeps what the first pass loaded; only null ones take the
        // default.
        if (!member.IsNull())
            return;
        CktPageSetupCommandSupport::ForEachSetting(*this, options, [&member, &initial](auto& value, auto& field) {
            // Walks the list again to find the field paired with this member, recognised by its
            // address. The types are compared first, at compile time, because pointers to
            // unrelated types cannot be compared and the default might not convert to another
            // setting's field.
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, std::remove_cvref_t<decltype(member)>>) {
                if (&value == &member)
                    field = static_cast<std::remove_cvref_t<decltype(field)>>(initial);
            }
        });
    });
}

CktPageSetupCommand::~CktPageSetupCommand() = default;

CktPrintingOptionsProperty* CktPageSetupCommand::GetPrintingOptions() const
{
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    CktDocumentGroupProperty* group = map != nullptr ? map->GetDocumentGroupProperty() : nullptr;
    // Null as soon as the document, map or group is missing; the constructor and Execute then
    // return early.
    return group != nullptr ? group->GetPrintingOptionsProperty() : nullptr;
}

// Asks only for a document. Without printing options Execute may still be called and does nothing.
bool CktPageSetupCommand::CanExecute()
{
    return m_pDocument != nullptr;
}

void CktPageSetupCommand::Execute()
{
    CktPrintingOptionsProperty* options = GetPrintingOptions();
    if (options == nullptr)
        return;
    // Accepting the page setup unchanged is no step.
    bool changes = false;
    CktPageSetupCommandSupport::ForEachSetting(*this, options, [&changes](auto& value, const auto& field) {
        using T = std::remove_cvref_t<decltype(value.GetValue())>;
        // The field is converted to the stored type, as in the write below, so a difference that
        // the conversion would lose does not count as a change. Once one setting differs, the
        // remaining reads are skipped.
        changes = changes || !(CktPageSetupCommandSupport::Read(value) == static_cast<T>(field));
    });
    if (!changes)
        return;
    // The printing options record no undo of their own; page setup is one undoable step.
    options->EmitSettingRollbackDelta();
    // Runs after the rollback delta, while which the options still held their old values. Every
    // listed setting is written, not just the changed ones, so options that were null receive the
    // values the command carried for them.
    CktPageSetupCommandSupport::ForEachSetting(*this, options, [](auto& value, const auto& field) {
        value.SetValue(static_cast<std::remove_cvref_t<decltype(value.GetValue())>>(field));
    });
}
