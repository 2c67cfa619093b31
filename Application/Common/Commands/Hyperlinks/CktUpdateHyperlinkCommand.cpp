/*
 * Rewrites relative links of every topic, in its hyperlink and its notes, so that they reach the
 * same targets from a new folder. Execute walks the topics, and UpdatePath does the path
 * arithmetic for both kinds of link. Each rewrite is logged in m_changes with the earlier content;
 * handing that list to another instance through SetPutBack makes its Execute restore the content
 * instead. The log holds plain pointers to properties and topics, so these must outlive it.
 */
#include "CktUpdateHyperlinkCommand.h"

#include "CktBookmarkHyperlink.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktFilePathHyperlink.h"
#include "CktHyperlink.h"
#include "CktHyperlinkProperty.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesHyperlinkIterator.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CMemFile.h"
#include "CktURL.h"
#include "CktXmlException.h"
#include "CktPathUtilities.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

#include <memory>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktUpdateHyperlinkCommand, CktCommand)

CktUpdateHyperlinkCommand::CktUpdateHyperlinkCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REPLACE_HYPERLINK"));
}

CktUpdateHyperlinkCommand::~CktUpdateHyperlinkCommand() = default;

void CktUpdateHyperlinkCommand::Execute()
{
    // Putting back takes precedence over m_rebase. An empty list does not count as a request to
    // put back.
    if (!m_putBack.empty()) {
        PutBack();
        return;
    }
    if (!m_rebase || m_pDocument == nullptr)
        return;
    if (m_oldFolder.IsEmpty())
        m_oldFolder = m_pDocument->GetFolder();
    std::unique_ptr<CktDataModelObjectCollection> topics(
        m_pDocument->CreateDataModelObjectCollectionOfType(CktTopic::GetThisSchemaTypeMap()));
    if (topics == nullptr)
        return;
    CktNotesHyperlinkIterator walker(nullptr);
    for (POSITION pos = topics->GetHeadPosition(); pos != nullptr;) {
        auto* topic = static_cast<CktTopic*>(topics->GetNext(pos));
        UpdateTopicHyperlink(topic);
        UpdateNotes(walker, topic);
    }
}

void CktUpdateHyperlinkCommand::UpdateNotes(CktNotesHyperlinkIterator& walker, CktTopic* topic)
{
    walker.SetTopic(topic);
    // Taken before the first write, because the walker's text changes with the anchors and images
    // below.
    const std::string before = walker.GetText();
    CString href;
    CString target;
    CString name;
    while (walker.NextAnchor(href, target, name)) {
        if (RebaseReference(href))
            walker.WriteAnchor(href, target, name);
    }
    for (CString source = walker.NextImageSource(); !source.IsEmpty(); source = walker.NextImageSource()) {
        if (RebaseReference(source))
            walker.ReplaceImageSource(source);
    }
    // One entry covers all edits to a topic's notes. The null link is what tells PutBack that this
    // entry is about notes.
    if (walker.IsModified())
        m_changes.push_back({nullptr, CString(), topic, before});
}

bool CktUpdateHyperlinkCommand::RebaseReference(CString& text) const
{
    if (text.IsEmpty() || CktURL::HasScheme(text) || CktPathUtilities::IsAbsoluteFilename(text))
        return false;
    // The fragment keeps its "#" and is joined on again unchanged: "docs/a.htm#x" splits into
    // "docs/a.htm" and "#x". A bare "#x" leaves no path and is not touched.
    const int hash = text.ReverseFind(CString(u"#"));
    CString path = hash < 0 ? text : text.Left(static_cast<unsigned>(hash));
    const CString fragment = hash < 0 ? CString() : text.Mid(static_cast<unsigned>(hash));
    if (path.IsEmpty())
        return false;
    // UpdatePath works on addresses in quoted form, whereas references in the notes are stored
    // without quotes, hence the conversion before and after.
    CktPathUtilities::QuotePath(path);
    if (!UpdatePath(path, false))
        return false;
    CktPathUtilities::UnquotePath(path);
    text = path + fragment;
    return true;
}

void CktUpdateHyperlinkCommand::PutBack()
{
    for (const Change& change : m_putBack) {
        if (change.link != nullptr) {
            change.link->m_url.SetValue(change.before);
            continue;
        }
        if (change.notesTopic == nullptr || change.notesBefore.empty())
            continue;
        CktNotesXhtmlDataProperty* xhtml = change.notesTopic->GetNotesGroupProperty()->GetNotesXhtmlDataProperty();
        try {
            CMemFile file;
            file.Write(change.notesBefore.data(), static_cast<unsigned>(change.notesBefore.size()));
            // Writing leaves the position at the end, so without this the reader would find no
            // data.
            file.SeekToBegin();
            // Has to precede the read, while the property still holds the content about to be
            // replaced.
            xhtml->EmitSettingRollbackDelta();
            xhtml->ReadXhtmlFromFile(&file);
        } catch (const CktXmlException&) {
            // What the notes held before was read once already.
        }
    }
}

// Resolves the path against the old folder and expresses it from the new one: "x.pdf", moved from
// /maps/a to /maps/b, still means /maps/a/x.pdf and so becomes a path like "../a/x.pdf". The text
// is changed only when the result is true.
bool CktUpdateHyperlinkCommand::UpdatePath(CString& text, bool absolute) const
{
    if (!m_rebase || absolute || m_oldFolder.IsEmpty() || m_newFolder.IsEmpty())
        return false;
    CString oldFolder(m_oldFolder);
    CString newFolder(m_newFolder);
    CktPathUtilities::AssureTrailingSlash(&oldFolder);
    CktPathUtilities::AssureTrailingSlash(&newFolder);
    // Slashes are added first so that "/Maps" and "/maps/" count as the same folder, in which case
    // no link needs to move.
    if (oldFolder.CompareNoCase(newFolder) == 0)
        return false;
    std::unique_ptr<CktFilePathHyperlink> link(CktFilePathHyperlink::CreateFromAddress(m_oldFolder, text));
    if (link == nullptr || link->IsAbsolute())
        return false;
    const CString target = CktPathUtilities::RelativeToAbsoluteFilename(link->GetFilePath(), m_oldFolder);
    CString rebased = CktPathUtilities::CalcRelativePathname(target, m_newFolder);
    CktPathUtilities::QuotePath(rebased);
    text = rebased;
    return true;
}

void CktUpdateHyperlinkCommand::UpdateTopicHyperlink(CktTopic* topic)
{
    CktHyperlinkProperty* property = topic != nullptr ? topic->FindHyperlinkProperty() : nullptr;
    if (property == nullptr || property->m_url.IsNull() || property->m_url.GetValue().IsEmpty())
        return;
    std::unique_ptr<CktHyperlink> link(CktHyperlink::CreateFromHyperlinkProperty(m_pDocument, property));
    // A topic link read as one into this map may still be stored with a relative path to it,
    // which moves with the map like any other: the stored text decides below.
    if (link == nullptr || (link->IsWithoutFilePath() && link->GetHyperlinkKind() != CktHyperlink::kBookmarkKind))
        return;
    // An unset flag counts as relative.
    const bool absolute = !property->m_absolute.IsNull() && property->m_absolute.GetValue();
    CString text = property->m_url.GetValue();
    if (link->GetHyperlinkKind() == CktHyperlink::kBookmarkKind) {
        // Only the map path before the topic pointer moves; the pointer stays whole.
        CString path;
        CString pointer;
        if (!CktBookmarkHyperlink::SplitAddress(text, path, pointer))
            return;
        // The stored path may or may not carry quotes; removing them first keeps QuotePath from
        // working on a path already quoted.
        CktPathUtilities::UnquotePath(path);
        CString quoted(path);
        CktPathUtilities::QuotePath(quoted);
        if (!UpdatePath(quoted, absolute))
            return;
        CktPathUtilities::UnquotePath(quoted);
        SetUrl(property, quoted + CString(u"#") + pointer);
        return;
    }
    if (UpdatePath(text, absolute))
        SetUrl(property, text);
}

void CktUpdateHyperlinkCommand::SetUrl(CktHyperlinkProperty* link, const CString& text)
{
    // The entry must be made before SetValue, or it would record the new text as the earlier one.
    m_changes.push_back({link, link->m_url.GetValue(), nullptr, std::string()});
    link->m_url.SetValue(text);
}
