/*
 * Shows alerts whose buttons come from the caller's titles or, without a first title, from the
 * flags. Each button carries its alert result, which AnswerFor turns into the answer that suits
 * the flags. The alert itself runs through a replaceable function that knows only titles and
 * indexes, so Show looks the result up again in the same button list.
 */
#include "CktMessageBox.h"

#include <AppKit/TlAlert.h>

int (*CktMessageBox::s_run)(uint32_t, const std::string&, const std::vector<std::string>&) = &CktMessageBox::Run;

namespace CktMessageBoxDetail {

std::string Localized(const char* key)
{
    const std::string text = CString::StringFromResource(CString(key).GetNativeString()).GetUTF8();
    // A button always shows something, its key when the table has no text for it.
    return text.empty() ? std::string(key) : text;
}

std::string Title(const char16_t* title)
{
    return title != nullptr ? CString(title).GetUTF8() : std::string();
}

}  // namespace CktMessageBoxDetail

std::vector<CktMessageBox::Button> CktMessageBox::ButtonsFor(uint32_t flags, const char16_t* title1, const char16_t* title2,
                                                             const char16_t* title3)
{
    using CktMessageBoxDetail::Localized;
    std::string titles[3] = {CktMessageBoxDetail::Title(title1), CktMessageBoxDetail::Title(title2),
                             CktMessageBoxDetail::Title(title3)};
    // The first title decides: when it is given, the flags add no buttons. When it is empty, the
    // flags overwrite the titles they cover, and others stay; a third title is kept beside OK and
    // Cancel.
    if (titles[0].empty()) {
        // A plain OK takes the fallback below.
        switch (flags & 0xF) {
        case kOkCancel:
            titles[0] = Localized("IDS_OK_BUTTON");
            titles[1] = Localized("IDS_CANCEL_BUTTON");
            break;
        case kYesNoCancel:
            // All three buttons, so that each answer can be given.
            titles[0] = Localized("IDS_YES_BUTTON");
            titles[1] = Localized("IDS_NO_BUTTON");
            titles[2] = Localized("IDS_CANCEL_BUTTON");
            break;
        case kYesNo:
            titles[0] = Localized("IDS_YES_BUTTON");
            titles[1] = Localized("IDS_NO_BUTTON");
            break;
        default:
            break;
        }
    }
    // The default button is always there.
    if (titles[0].empty())
        titles[0] = Localized("IDS_OK_BUTTON");
    std::vector<Button> buttons{{titles[0], kAlertDefault}};
    // Empty titles are left out, but each button keeps the result of its own place. With only the
    // first and third titles given, the button at index 1 still carries kAlertOther.
    if (!titles[1].empty())
        buttons.push_back({titles[1], kAlertAlternate});
    if (!titles[2].empty())
        buttons.push_back({titles[2], kAlertOther});
    return buttons;
}

int32_t CktMessageBox::AnswerFor(uint32_t flags, int32_t alertResult)
{
    switch (flags & 0xF) {
    case kYesNoCancel:
        // Anything but the first two buttons counts as Cancel.
        return alertResult == kAlertDefault ? kAnswerYes : alertResult == kAlertAlternate ? kAnswerNo : kAnswerCancel;
    case kYesNo:
        if (alertResult == kAlertDefault)
            return kAnswerYes;
        // A third button has no yes or no meaning, so its alert result is passed on unchanged.
        return alertResult == kAlertAlternate ? kAnswerNo : alertResult;
    case kOkCancel:
        if (alertResult == kAlertDefault)
            return kAnswerOk;
        return alertResult == kAlertAlternate ? kAnswerCancel : alertResult;
    default:
        // Without a known button set the caller gets the raw alert result, which tells its own
        // titles apart.
        return alertResult;
    }
}

int32_t CktMessageBox::DismissAnswer(uint32_t flags)
{
    switch (flags & 0xF) {
    case kOkCancel:
    case kYesNoCancel:
        return kAnswerCancel;
    case kYesNo:
        return kAnswerNo;
    default:
        // Closing counts as pressing the default button, in the same raw form that AnswerFor gives
        // for it.
        return AnswerFor(flags, kAlertDefault);
    }
}

int CktMessageBox::AlertStyle(uint32_t flags)
{
    switch (flags & 0xF0) {
    case kIconStop:
        return TlAlert::kError;
    // Question and information share one style, and flags without a listed icon give a warning.
    case kIconQuestion:
    case kIconInformation:
        return TlAlert::kInformation;
    default:
        return TlAlert::kWarning;
    }
}

int32_t CktMessageBox::Show(const CString& text, uint32_t flags, uint32_t, const char16_t* title1, const char16_t* title2,
                            const char16_t* title3)
{
    const std::vector<Button> buttons = ButtonsFor(flags, title1, title2, title3);
    std::vector<std::string> titles;
    for (const Button& button : buttons)
        titles.push_back(button.title);
    const int index = s_run(flags, text.GetUTF8(), titles);
    // Closed without a button, or an index that matches none.
    if (index < 0 || static_cast<size_t>(index) >= buttons.size())
        return DismissAnswer(flags);
    return AnswerFor(flags, buttons[static_cast<size_t>(index)].alertResult);
}

int CktMessageBox::Run(uint32_t flags, const std::string& text, const std::vector<std::string>& buttons)
{
    return TlAlert::Run(nullptr, static_cast<TlAlert::Style>(AlertStyle(flags)), text, std::string(), buttons);
}
