/*
 * Scans the XHTML text of a topic's notes for anchors and images and edits attribute values in
 * place. SetTopic loads the text into m_text, and the anchor and image walks each keep their own
 * start and end offsets into it. The Next methods move such a pair to a tag, and the write methods
 * then change values inside it through ReplaceValue, which marks the text modified. WriteBack
 * parses a modified text into the notes again when the topic changes or the iterator is destroyed,
 * so edits reach the topic no earlier.
 */
#include "CktNotesHyperlinkIterator.h"

#include "CMemFile.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktTopic.h"
#include "CktXmlException.h"

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktNotesHyperlinkIterator, CObject)

namespace CktNotesHyperlinkIteratorText {

bool IsSpace(char c)
{
    // Without the cast a UTF-8 byte of 0x80 or more could be a negative char and count as space.
    return static_cast<unsigned char>(c) <= 32;
}

std::string Utf8(const CString& text)
{
    return text.GetUTF8();
}

CString FromUtf8(const std::string& text)
{
    return CString(text.c_str(), static_cast<unsigned long>(text.size()));
}

}  // namespace CktNotesHyperlinkIteratorText

CktNotesHyperlinkIterator::CktNotesHyperlinkIterator(CktTopic* topic)
{
    SetTopic(topic);
}

CktNotesHyperlinkIterator::~CktNotesHyperlinkIterator()
{
    // Edits to the last topic are stored here, so the topic must outlive the iterator or be
    // replaced through SetTopic first.
    WriteBack();
    m_pTopic = nullptr;
}

void CktNotesHyperlinkIterator::SetTopic(CktTopic* topic)
{
    // This must run while m_pTopic and m_text still belong together; after the assignment the old
    // text would go into the new topic's notes.
    WriteBack();
    m_pTopic = topic;
    // Load returns early for a topic without notes, so the old text has to be cleared here.
    m_text.clear();
    m_modified = false;
    if (m_pTopic != nullptr)
        Load();
    // Both walks start over, and equal start and end offsets mean that no tag is current, which
    // the write methods test for.
    m_anchorStart = m_anchorEnd = m_imageStart = m_imageEnd = 0;
}

void CktNotesHyperlinkIterator::Load()
{
    CktNotesGroupProperty* notes = m_pTopic->FindNotesGroupProperty();
    CktNotesXhtmlDataProperty* xhtml = notes != nullptr ? notes->FindNotesXhtmlDataProperty() : nullptr;
    if (xhtml == nullptr || xhtml->IsEmpty())
        return;
    CMemFile file;
    xhtml->WriteXhtmlToFile(&file);
    m_text.resize(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!m_text.empty())
        file.Read(m_text.data(), static_cast<unsigned>(m_text.size()));
    m_modified = false;
}

void CktNotesHyperlinkIterator::WriteBack()
{
    if (!m_modified || m_text.empty() || m_pTopic == nullptr)
        return;
    // The flag drops before the attempt, so a text the reader refuses is not tried again.
    m_modified = false;
    CktNotesXhtmlDataProperty* xhtml = m_pTopic->GetNotesGroupProperty()->GetNotesXhtmlDataProperty();
    try {
        CMemFile file;
        file.Write(m_text.data(), static_cast<unsigned>(m_text.size()));
        file.SeekToBegin();
        // The rollback delta is emitted before the read replaces the content, while the property
        // still holds the old state.
        xhtml->EmitSettingRollbackDelta();
        xhtml->ReadXhtmlFromFile(&file);
    } catch (const CktXmlException&) {
        // The notes keep what they held.
    }
}

size_t CktNotesHyperlinkIterator::FindTag(const char* name, size_t from) const
{
    const std::string opening = std::string("<") + name;
    // The search is case-sensitive. A longer name such as "<abbr" fails the test of the following
    // character, and the search goes on one character further.
    for (size_t at = m_text.find(opening, from); at != std::string::npos; at = m_text.find(opening, at + 1)) {
        const size_t after = at + opening.size();
        // "<abbr" is no "<a".
        if (after >= m_text.size() || CktNotesHyperlinkIteratorText::IsSpace(m_text[after]) || m_text[after] == '>'
            || m_text[after] == '/')
            return at;
    }
    return std::string::npos;
}

size_t CktNotesHyperlinkIterator::TagEnd(size_t start) const
{
    const size_t close = m_text.find('>', start);
    // The end is one past the '>', or the size of the text for an unclosed tag, so it can be used
    // directly as the next search position.
    return close == std::string::npos ? m_text.size() : close + 1;
}

// In the tag <a href="x"> the name is found at 3, '=' at 7 and the quote at 8, so the result is 9
// and the value is "x". The offset counts from the start of the tag, not of the text. An empty
// value still returns an offset, so callers compare with npos to tell it from a missing attribute.
size_t CktNotesHyperlinkIterator::FindAttributeValue(const std::string& tag, const char* name, std::string& value)
{
    using CktNotesHyperlinkIteratorText::IsSpace;
    value.clear();
    const std::string key(name);
    for (size_t at = tag.find(key); at != std::string::npos; at = tag.find(key, at + 1)) {
        // A name counts only after white space, which rules out the tail of a longer name such as
        // "data-href".
        if (at == 0 || !IsSpace(tag[at - 1]))
            continue;
        size_t index = at + key.size();
        while (index < tag.size() && IsSpace(tag[index]))
            ++index;
        if (index >= tag.size() || tag[index] != '=')
            continue;
        ++index;
        while (index < tag.size() && IsSpace(tag[index]))
            ++index;
        if (index >= tag.size() || tag[index] != '"')
            continue;
        const size_t valueStart = index + 1;
        const size_t valueEnd = tag.find('"', valueStart);
        // Without a closing quote the value has no end, and value stays empty.
        if (valueEnd == std::string::npos)
            return std::string::npos;
        value = tag.substr(valueStart, valueEnd - valueStart);
        return valueStart;
    }
    return std::string::npos;
}

bool CktNotesHyperlinkIterator::HasNoMoreAnchors() const
{
    std::string href;
    // Looks ahead with a local position, so the current anchor stays current and WriteAnchor still
    // applies to it.
    for (size_t at = FindTag("a", m_anchorEnd); at != std::string::npos; at = FindTag("a", TagEnd(at))) {
        const size_t end = TagEnd(at);
        if (FindAttributeValue(m_text.substr(at, end - at), "href", href) != std::string::npos)
            return false;
    }
    return true;
}

bool CktNotesHyperlinkIterator::NextAnchor(CString& href, CString& target, CString& name)
{
    using CktNotesHyperlinkIteratorText::FromUtf8;
    std::string value;
    for (size_t at = FindTag("a", m_anchorEnd); at != std::string::npos; at = FindTag("a", m_anchorEnd)) {
        m_anchorStart = at;
        m_anchorEnd = TagEnd(at);
        const std::string tag = m_text.substr(at, m_anchorEnd - at);
        // The offsets have already moved past this tag, so the loop goes on behind it.
        if (FindAttributeValue(tag, "href", value) == std::string::npos)
            continue;
        href = FromUtf8(value);
        // The result is not needed: the call empties value first, so a missing target or name
        // comes out empty instead of repeating the value before it.
        FindAttributeValue(tag, "target", value);
        target = FromUtf8(value);
        FindAttributeValue(tag, "name", value);
        name = FromUtf8(value);
        return true;
    }
    m_anchorEnd = m_text.size();
    href.Empty();
    target.Empty();
    name.Empty();
    return false;
}

void CktNotesHyperlinkIterator::ReplaceValue(size_t start, size_t& end, const char* attribute, const std::string& value)
{
    std::string old;
    const size_t at = FindAttributeValue(m_text.substr(start, end - start), attribute, old);
    // An attribute the tag lacks is not added, and an equal value leaves the text unmodified,
    // which spares the write-back.
    if (at == std::string::npos || old == value)
        return;
    m_text.replace(start + at, old.size(), value);
    // In the 12-character tag <a href="x">, replacing "x" by "abc" moves the end from 12 to 14.
    end = end + value.size() - old.size();
    m_modified = true;
}

void CktNotesHyperlinkIterator::WriteAnchor(const CString& href, const CString& target, const CString& name)
{
    using CktNotesHyperlinkIteratorText::Utf8;
    if (m_anchorEnd <= m_anchorStart || m_anchorEnd > m_text.size())
        return;
    // m_anchorEnd is passed by reference and follows each replacement, so the next search still
    // covers the whole tag.
    ReplaceValue(m_anchorStart, m_anchorEnd, "href", Utf8(href));
    ReplaceValue(m_anchorStart, m_anchorEnd, "target", Utf8(target));
    ReplaceValue(m_anchorStart, m_anchorEnd, "name", Utf8(name));
}

CString CktNotesHyperlinkIterator::NextImageSource()
{
    std::string source;
    for (size_t at = FindTag("img", m_imageEnd); at != std::string::npos; at = FindTag("img", m_imageEnd)) {
        m_imageStart = at;
        m_imageEnd = TagEnd(at);
        // Empty sources are skipped because an empty result tells the caller that the walk is
        // over.
        if (FindAttributeValue(m_text.substr(at, m_imageEnd - at), "src", source) == std::string::npos || source.empty())
            continue;
        // Pictures stored in the map are no paths.
        if (source.rfind("tlnotes:", 0) == 0)
            continue;
        return CktNotesHyperlinkIteratorText::FromUtf8(source);
    }
    m_imageEnd = m_text.size();
    return CString();
}

// Runs the real walk and then puts both offsets back, so the current image can still be replaced.
bool CktNotesHyperlinkIterator::HasNoMoreImages()
{
    const size_t start = m_imageStart;
    const size_t end = m_imageEnd;
    const bool none = NextImageSource().IsEmpty();
    m_imageStart = start;
    m_imageEnd = end;
    return none;
}

void CktNotesHyperlinkIterator::ReplaceImageSource(const CString& source)
{
    if (m_imageEnd <= m_imageStart || m_imageEnd > m_text.size())
        return;
    ReplaceValue(m_imageStart, m_imageEnd, "src", source.GetUTF8());
}
