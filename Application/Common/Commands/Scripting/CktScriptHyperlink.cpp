/*
 * Keeps a private link object built from the topic's stored hyperlink property and answers
 * property reads from it, except "empty", which looks at the stored property itself. A setter
 * edits that object or builds a new one, then passes it to Store, which writes it into the topic
 * by command and rebuilds the private object from what was stored. Both directions need a topic
 * that still sits in a document; otherwise the reply gets DeletedObject.
 */
#include "CktScriptHyperlink.h"

#include "CktBookmarkHyperlink.h"
#include "CktCommand.h"
#include "CktDocument.h"
#include "CktFilePathHyperlink.h"
#include "CktHyperlink.h"
#include "CktHyperlinkProperty.h"
#include "CktInsertHyperlinkCommand.h"
#include "CktTopic.h"
#include "CktTopicXPointer.h"

// Setting one of these keys to a text succeeds and changes nothing, while a value that is not text
// is refused with WrongValueType.
static const char* const kScriptHyperlinkStubKeys[] = {"arguments", "target", "displayName", "topicBookmarkGuid",
                                                       "sourceHandling", "mapLinkType"};

static bool ScriptHyperlinkIsStubKey(const std::string& key)
{
    for (const char* name : kScriptHyperlinkStubKeys) {
        if (key == name) {
            return true;
        }
    }
    return false;
}

// The topic must be set in the initialiser list, because GetDocument finds the document through
// GetModelObject, which returns m_pTopic. Without a topic, a property or a document the link
// object stays null.
CktScriptHyperlink::CktScriptHyperlink(CktTopic* topic) : m_pTopic(topic)
{
    CktHyperlinkProperty* property = topic != nullptr ? topic->FindHyperlinkProperty() : nullptr;
    if (property != nullptr && GetDocument() != nullptr) {
        m_pHyperlink.reset(CktHyperlink::CreateFromHyperlinkProperty(GetDocument(), property));
    }
}

// Defined here rather than in the header because destroying the unique_ptr needs the complete
// CktHyperlink type, which the header only forward declares.
CktScriptHyperlink::~CktScriptHyperlink() = default;

CktDataModelObject* CktScriptHyperlink::GetModelObject() const
{
    return m_pTopic;
}

bool CktScriptHyperlink::GetProperty(const std::string& key, CktScriptValue* value, CktScriptReply* reply)
{
    if (m_pTopic == nullptr || GetDocument() == nullptr) {
        reply->SetError(EktScriptError::DeletedObject);
        return false;
    }
    // Zero stands for having no link object. The branches below dereference m_pHyperlink as soon
    // as a kind matches, so they rely on no kind constant being 0.
    const int32_t kind = m_pHyperlink != nullptr ? m_pHyperlink->GetHyperlinkKind() : 0;
    auto* bookmark = kind == CktHyperlink::kBookmarkKind ? static_cast<CktBookmarkHyperlink*>(m_pHyperlink.get()) : nullptr;
    if (key == "empty") {
        CktHyperlinkProperty* property = m_pTopic->FindHyperlinkProperty();
        // A removed link leaves its flags behind, so no address counts as empty too.
        *value = property == nullptr || property->IsEmpty() || property->m_url.IsNull();
    } else if (key == "address") {
        *value = kind == CktHyperlink::kURLKind ? m_pHyperlink->GetURLString().GetUTF8() : std::string();
    } else if (key == "bookmark") {
        CktTopicXPointer* pointer = bookmark != nullptr ? bookmark->GetTopicXPointer() : nullptr;
        *value = pointer != nullptr ? pointer->ToString().GetUTF8() : std::string();
    } else if (key == "topicBookmarkName") {
        *value = bookmark != nullptr ? bookmark->GetCachedName().GetUTF8() : std::string();
    } else if (key == "absolute") {
        *value = kind == CktHyperlink::kFilePathKind && static_cast<CktFilePathHyperlink*>(m_pHyperlink.get())->IsAbsolute();
    } else if (ScriptHyperlinkIsStubKey(key)) {
        *value = std::string();
    } else {
        reply->SetError(EktScriptError::UnknownProperty, key);
        return false;
    }
    return true;
}

// Checks the value's type before looking for the topic, so a wrong type is reported even on a
// deleted object. An unknown key with a text value passes that first check and is refused at the
// end.
bool CktScriptHyperlink::SetProperty(const std::string& key, const CktScriptValue& value, CktScriptReply* reply)
{
    std::string text;
    const auto* flag = std::get_if<bool>(&value);
    // Only "absolute" takes a bool; other keys need something TextOf can read. Setting "absolute"
    // to a text leaves flag null and ends in WrongValueType.
    if (key == "absolute" ? flag == nullptr : !CktScripting::TextOf(value, &text)) {
        if (key == "address" || key == "bookmark" || key == "topicBookmarkName" || key == "absolute" ||
            ScriptHyperlinkIsStubKey(key)) {
            reply->SetError(EktScriptError::WrongValueType, key);
        } else {
            reply->SetError(EktScriptError::UnknownProperty, key);
        }
        return false;
    }
    if (m_pTopic == nullptr || GetDocument() == nullptr) {
        reply->SetError(EktScriptError::DeletedObject);
        return false;
    }
    const int32_t kind = m_pHyperlink != nullptr ? m_pHyperlink->GetHyperlinkKind() : 0;
    if (key == "address") {
        std::unique_ptr<CktHyperlink> link(CktHyperlink::CreateFromAddress(GetDocument(), CString(text.c_str())));
        Store(std::move(link));
    } else if (key == "bookmark" && kind == CktHyperlink::kBookmarkKind) {
        CktTopicXPointer* pointer = CktTopicXPointer::FromString(CString(text.c_str()));
        if (pointer != nullptr) {
            static_cast<CktBookmarkHyperlink*>(m_pHyperlink.get())->SetTopicXPointer(pointer);
            // The link was edited in place and is now given away, so m_pHyperlink is null until
            // Store fills it again.
            Store(std::move(m_pHyperlink));
        }
    } else if (key == "topicBookmarkName" && kind == CktHyperlink::kBookmarkKind) {
        static_cast<CktBookmarkHyperlink*>(m_pHyperlink.get())->SetCachedName(CString(text.c_str()));
        Store(std::move(m_pHyperlink));
    } else if (key == "absolute" && kind == CktHyperlink::kFilePathKind) {
        static_cast<CktFilePathHyperlink*>(m_pHyperlink.get())->SetAbsolute(*flag);
        // Known keys that do not fit the current link also get past this test and count as
        // success: "absolute" set to true on a URL link stores nothing and returns true.
        Store(std::move(m_pHyperlink));
    } else if (key != "bookmark" && key != "topicBookmarkName" && key != "absolute" && !ScriptHyperlinkIsStubKey(key)) {
        reply->SetError(EktScriptError::UnknownProperty, key);
        return false;
    }
    return true;
}

void CktScriptHyperlink::Delete()
{
    if (m_pTopic != nullptr && GetDocument() != nullptr) {
        Store(nullptr);
    }
}

// Callers must have checked the topic and its document, as neither is tested here. A null link
// removes the hyperlink, which is how Delete uses it.
void CktScriptHyperlink::Store(std::unique_ptr<CktHyperlink> link)
{
    {
        CktInsertHyperlinkCommand command(GetDocument(), m_pTopic);
        command.SetHyperlink(link.release());
        CktCommand::ProcessInDocument(&command);
    }
    // The command owned the link it wrote; the wrapper reads the stored one again.
    CktHyperlinkProperty* property = m_pTopic->FindHyperlinkProperty();
    m_pHyperlink.reset(property != nullptr && !property->IsEmpty()
                           ? CktHyperlink::CreateFromHyperlinkProperty(GetDocument(), property)
                           : nullptr);
}
