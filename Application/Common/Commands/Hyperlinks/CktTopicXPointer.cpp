/*
 * Writes and reads the XPointer text that names a topic by bookmark or by identity. The Make
 * functions wrap a value in a fixed prefix and suffix, and Parse strips the same constants off
 * again, so both directions must keep sharing them. FromString and IsValidXPointer both rest on
 * Parse.
 */
#include "CktTopicXPointer.h"

#include "CktId.h"

namespace CktTopicXPointerText {

const char16_t* const kBookmarkPrefix = u"xpointer(/descendant-or-self::ap:Topic[ap:Bookmark/@Name='";
const char16_t* const kIdentityPrefix = u"xpointer(/descendant-or-self::ap:Topic[@OId='";
const char16_t* const kSuffix = u"'])";

}  // namespace CktTopicXPointerText

CktTopicXPointer::CktTopicXPointer(const CString& bookmarkName, CktId* topicId)
    : m_bookmarkName(bookmarkName), m_pTopicId(topicId)
{
}

CktTopicXPointer::~CktTopicXPointer()
{
    delete m_pTopicId;
}

CString CktTopicXPointer::MakeBookmarkText(const CString& bookmarkName)
{
    return CString(CktTopicXPointerText::kBookmarkPrefix) + bookmarkName + CString(CktTopicXPointerText::kSuffix);
}

CString CktTopicXPointer::MakeIdentityText(const CString& identity)
{
    return CString(CktTopicXPointerText::kIdentityPrefix) + identity + CString(CktTopicXPointerText::kSuffix);
}

CString CktTopicXPointer::ToString() const
{
    if (!m_bookmarkName.IsEmpty())
        return MakeBookmarkText(m_bookmarkName);
    if (m_pTopicId != nullptr)
        return MakeIdentityText(static_cast<CString>(*m_pTopicId));
    return CString();
}

bool CktTopicXPointer::Parse(const CString& text, CString& bookmarkName, CString& identity)
{
    using namespace CktTopicXPointerText;
    bookmarkName.Empty();
    identity.Empty();
    CString lower(text);
    lower.MakeLower();
    CString suffix(kSuffix);
    suffix.MakeLower();
    // The last suffix is taken because the value is written unescaped: a bookmark name that itself
    // contains the suffix text still comes back whole.
    const int end = lower.ReverseFind(suffix);
    if (end < 0)
        return false;
    const CString head = text.Left(static_cast<unsigned>(end));
    for (const char16_t* prefix : {kBookmarkPrefix, kIdentityPrefix}) {
        CString lowerPrefix(prefix);
        lowerPrefix.MakeLower();
        // The length check stops the quote that ends the prefix from also serving as the quote
        // that starts the suffix. With a prefix of n characters and the suffix found at n - 1,
        // there is no room for a value.
        if (lower.Left(static_cast<unsigned>(lowerPrefix.GetLength())) != lowerPrefix || end < lowerPrefix.GetLength())
            continue;
        CString& out = prefix == kBookmarkPrefix ? bookmarkName : identity;
        out = head.Mid(static_cast<unsigned>(lowerPrefix.GetLength()));
        return !out.IsEmpty();
    }
    return false;
}

CktTopicXPointer* CktTopicXPointer::FromString(const CString& text)
{
    CString name;
    CString identity;
    if (!Parse(text, name, identity))
        return nullptr;
    // Parse fills exactly one of the two strings, so an empty identity means a bookmark pointer
    // without an id. The new object deletes the id.
    return new CktTopicXPointer(name, identity.IsEmpty() ? nullptr : new CktId(identity));
}

bool CktTopicXPointer::IsValidXPointer(const CString& text)
{
    CString name;
    CString identity;
    return Parse(text, name, identity);
}
