/*
 * Turns the field tokens in a text into values of a document. ReplaceFields scans the text once,
 * finds a token by comparing it with kTokens, and asks GetFieldValue for its value the first time
 * the token turns up. The values come from the document's properties, its host document, its
 * central topic or the clock, and a missing source mostly gives an empty string. The position in
 * kTokens is the field number less one, and both directions of the lookup rest on that.
 */
#include "CktTemplateFieldUtilities.h"

#include "CString.h"
#include "CTime.h"
#include "CktDateTimeStampsProperty.h"
#include "CktDateUtilities.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktHostDocument.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktUserProperty.h"
#include "CktVersionProperty.h"
#include "SECFileSystem.h"

#include <CoreFoundation/CFString.h>

#include <array>

namespace CktTemplateFieldNames {

// Must stay in the order of EktTemplateField, and kFieldCount must equal the number of entries.
// Each token ends in "}", so none is the beginning of another and the order of comparison does not
// matter.
const char16_t* const kTokens[] = {u"&{AUTHOR_NAME}", u"&{AUTHOR_EMAIL}",      u"&{DATE}",
                                   u"&{FILE_NAME}",   u"&{FILE_PATH}",         u"&{MAP_TITLE}",
                                   u"&{MODIFICATION_DATE}", u"&{MODIFICATION_TIME}", u"&{TIME}",
                                   u"&{REVISION}"};
constexpr int kFieldCount = 10;

bool MatchesAt(const CString& text, int position, const char16_t* token)
{
    const int length = text.GetLength();
    for (int i = 0; token[i] != 0; ++i) {
        // The length is tested before the character is read, so a token cut off by the end of the
        // text does not match.
        if (position + i >= length || text.GetAt(position + i) != token[i])
            return false;
    }
    return true;
}

int TokenLength(const char16_t* token)
{
    int length = 0;
    while (token[length] != 0)
        ++length;
    return length;
}

CString HostDocumentPath(CktDocument* document)
{
    CktHostDocument* host = document != nullptr ? document->GetHostDocument() : nullptr;
    return host != nullptr ? host->GetFilePath() : CString();
}

}  // namespace CktTemplateFieldNames

CString CktTemplateFieldUtilities::GetFieldToken(EktTemplateField field)
{
    if (field < 1 || field > CktTemplateFieldNames::kFieldCount)
        return CString();
    return CString(CktTemplateFieldNames::kTokens[field - 1]);
}

CString CktTemplateFieldUtilities::GetFieldValue(EktTemplateField field, CktDocument* document)
{
    CktDocumentGroupProperty* group = document != nullptr ? document->GetDocumentGroupProperty() : nullptr;
    switch (field) {
    case kTemplateFieldAuthorName:
        return group != nullptr ? group->GetAuthorProperty()->m_userName.GetValue() : CString();
    case kTemplateFieldAuthorEmail:
        return group != nullptr ? group->GetAuthorProperty()->m_userEmail.GetValue() : CString();
    // The date and time fields use the moment of the call, unlike the modification fields, which
    // use the document's own stamp.
    case kTemplateFieldDate:
        return CktDateUtilities::CurrentShortDateString();
    case kTemplateFieldFileName: {
        const CString path = CktTemplateFieldNames::HostDocumentPath(document);
        return path.IsEmpty() ? CString() : SECFileSystem().GetFileName(path);
    }
    case kTemplateFieldFilePath:
        return CktTemplateFieldNames::HostDocumentPath(document);
    case kTemplateFieldMapTitle: {
        CktTopic* central = document != nullptr ? document->GetCentralTopic() : nullptr;
        return central != nullptr ? CString(central->GetTextProperty()->GetPlainText()) : CString();
    }
    case kTemplateFieldModificationDate:
    case kTemplateFieldModificationTime: {
        if (group == nullptr)
            return CString();
        CktDateTimeStampsProperty* stamps = group->GetDateTimeStampsProperty();
        // A document never saved has no modification time: nothing, rather than the epoch.
        if (stamps->m_lastModified.IsNull())
            return CString();
        const CTime time = stamps->m_lastModified.GetValue();
        return field == kTemplateFieldModificationDate ? CktDateUtilities::ShortDateString(time)
                                                       : CktDateUtilities::ShortTimeString(time);
    }
    case kTemplateFieldTime:
        return CktDateUtilities::CurrentShortTimeString();
    case kTemplateFieldRevision: {
        CString revision = CString::StringFromResource(CFSTR("IDS_VERSION_INFORMATION_PREFIX"));
        // Without a document the number is 0, so the result is the prefix followed by "0" and not
        // an empty string.
        const uint32_t major = group != nullptr ? group->GetVersionProperty()->m_major.GetValue() : 0;
        revision.AppendFormat(CString(u"%d"), static_cast<int>(major));
        return revision;
    }
    default:
        return CString();
    }
}

// For "A&&B&{DATE}" the escape at 1 adds "A" and "&" and moves on to 3; the token at 4 adds "B"
// and the date and moves on to 11, the end. The result is "A&B" and the date, and the count is 2.
int CktTemplateFieldUtilities::ReplaceFields(CString& text, CktDocument* document)
{
    using namespace CktTemplateFieldNames;
    // Kept apart from the values because a computed value may be empty. Computing once also makes
    // repeated fields agree, even if the minute changes during the scan.
    std::array<bool, kFieldCount> computed{};
    std::array<CString, kFieldCount> values;
    CString result;
    int count = 0;
    const int length = text.GetLength();
    int position = 0;
    // Start of the text not yet copied. Plain characters are only passed over and are copied in
    // one piece at the next replacement or at the end.
    int copiedFrom = 0;
    while (position < length) {
        // An "&" as the last character has nothing after it to examine and stays as it is.
        if (text.GetAt(position) != u'&' || position + 1 >= length) {
            ++position;
            continue;
        }
        const char16_t next = text.GetAt(position + 1);
        // Both characters are consumed, so "&&{DATE}" becomes the literal "&{DATE}" and is not
        // taken for a field.
        if (next == u'&') {
            result += text.Mid(copiedFrom, position - copiedFrom);
            result += u'&';
            ++count;
            position += 2;
            copiedFrom = position;
            continue;
        }
        int field = -1;
        if (next == u'{') {
            for (int i = 0; i < kFieldCount; ++i) {
                if (MatchesAt(text, position, kTokens[i])) {
                    field = i;
                    break;
                }
            }
        }
        // An unknown name such as "&{OTHER}" stays in the text, and the scan goes on with the next
        // character.
        if (field < 0) {
            ++position;
            continue;
        }
        if (!computed[field]) {
            values[field] = GetFieldValue(static_cast<EktTemplateField>(field + 1), document);
            computed[field] = true;
        }
        result += text.Mid(copiedFrom, position - copiedFrom);
        result += values[field];
        ++count;
        position += TokenLength(kTokens[field]);
        copiedFrom = position;
    }
    // With no replacement the caller's text is left untouched; otherwise the rest after the last
    // replacement is added first.
    if (count > 0) {
        result += text.Mid(copiedFrom);
        text = result;
    }
    return count;
}
