/*
 * Turns message-box flags into button titles and an alert style, runs the alert through a
 * replaceable function and translates the pressed button's index back into an answer. The button
 * list built by ButtonsFor serves both ends, so its order must match the titles passed on.
 */
#include "CktMessageBox.h"

#include <AppKit/TlAlert.h>

int (*CktMessageBox::s_run)(uint32_t, const std::string&, const std::vector<std::string>&) = &CktMessageBox::Run;

std::vector<std::pair<const char*, int32_t>> CktMessageBox::ButtonsFor(uint32_t flags)
{
    // Flags 0x23 mean Yes, No and Cancel here and the question icon in Run. A button value not
    // listed, such as 2, gives a lone OK.
    switch (flags & 0xF) {
    case kOkCancel:
        return {{"IDS_OK_BUTTON", kAnswerOk}, {"IDS_CANCEL_BUTTON", kAnswerCancel}};
    case kYesNoCancel:
        return {{"IDS_YES_BUTTON", kAnswerYes}, {"IDS_NO_BUTTON", kAnswerNo}, {"IDS_CANCEL_BUTTON", kAnswerCancel}};
    case kYesNo:
        return {{"IDS_YES_BUTTON", kAnswerYes}, {"IDS_NO_BUTTON", kAnswerNo}};
    default:
        return {{"IDS_OK_BUTTON", kAnswerOk}};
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
        return kAnswerOk;
    }
}

int32_t CktMessageBox::Show(const CString& text, uint32_t flags)
{
    const auto buttons = ButtonsFor(flags);
    std::vector<std::string> titles;
    for (const auto& [key, answer] : buttons) {
        std::string title = CString::StringFromResource(CString(key).GetNativeString()).GetUTF8();
        // Every button is shown, with its key when the table has no text for it.
        titles.push_back(title.empty() ? std::string(key) : title);
    }
    const int index = s_run(flags, text.GetUTF8(), titles);
    // A negative index means closed without a button; one past the end is treated the same way.
    if (index < 0 || static_cast<size_t>(index) >= buttons.size())
        return DismissAnswer(flags);
    return buttons[static_cast<size_t>(index)].second;
}

int CktMessageBox::Run(uint32_t flags, const std::string& text, const std::vector<std::string>& buttons)
{
    TlAlert::Style style = TlAlert::kInformation;
    // The information icon and unlisted values keep the information style set above.
    switch (flags & 0xF0) {
    case kIconStop:
        style = TlAlert::kError;
        break;
    case kIconQuestion:
        style = TlAlert::kQuestion;
        break;
    case kIconWarning:
        style = TlAlert::kWarning;
        break;
    default:
        break;
    }
    return TlAlert::Run(nullptr, style, text, std::string(), buttons);
}
