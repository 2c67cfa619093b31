/*
 * Turns an XML root, or just the default style, into the map that a document holds. The public
 * entries attach a host to receive failure reports, pass success or failure through the ok
 * reference and return what DetachHost gives. A new XML context is set on the document before
 * anything is built in it, while the previous one is remembered for SettleContext or
 * RestoreContext. Roots go through BuildDocument, which picks a conversion by their dynamic type.
 * A new map replaces the document's map only after it has been verified, so a failed build leaves
 * the old one attached.
 */
#include "CktDocumentStorage.h"
#include "CktDocumentStorageNames.h"

#include "CFileException.h"
#include "CTime.h"
#include "CktApplicationOptions.h"
#include "CktCompanyProperty.h"
#include "CktDataModelLibUtilities.h"
#include "CktDataModelReadingWritingContext.h"
#include "CktDateTimeStampsProperty.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktDocumentImpl.h"
#include "CktDocumentStorageHost.h"
#include "CktEventIds.h"
#include "CktLanguageProperty.h"
#include "CktMap.h"
#include "CktMapPart.h"
#include "CktMapViewGroupProperty.h"
#include "CktMarkersSet.h"
#include "CktSelectionProperty.h"
#include "CktStyle.h"
#include "CktStyleGroupProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicProperty.h"
#include "CktUserProperty.h"
#include "CktVersionProperty.h"
#include "CktXmlContext.h"
#include "CktXmlElement.h"
#include "CktXmlException.h"
#include "CktXmlName.h"
#include "CktXmlNodeOwner.h"
#include "TlDataModelVocabulary.h"
#include "TlXmlConstants.h"

// Building the document.

void CktDocumentStorage::RenameTemplateRoot(CktXmlElement* root)
{
    // Touches only a map root that has another name; roots of other types keep theirs, since their
    // type alone decides how they are converted.
    const CktXmlName templateName{CString(ThoughtLoomApplicationNamespaceUri), CString(MapTemplateElementName)};
    if (dynamic_cast<CktMap*>(root) != nullptr && !(root->GetName() == templateName))
        root->SetName(templateName);
}

// Returns a style group that the caller owns, and never null: a resource whose root is not a
// style, or a style without a group, ends in a CktXmlException. Callers can therefore pass the
// result straight on.
CktStyleGroupProperty* CktDocumentStorage::LoadDefaultStyle(CktXmlContext* context)
{
    CktXmlNodeOwner<CktXmlElement> root(CktXmlElement::ReadFromResource(
        context, CString(u"DefaultStyle"), CString(XmlUtf8Encoding), SchemaValidationWithoutFullChecking, nullptr));
    auto* style = dynamic_cast<CktStyle*>(root.get());
    if (style == nullptr)
        throw CktXmlException(CString(u"DefaultStyle"));
    style->Verify(kDataModelVerificationClipRead);
    // The group is detached before the style is destroyed, so it outlives the tree it was read in.
    // The null test comes after the reset because it needs only the pointer.
    CktStyleGroupProperty* group = style->DetachStyleGroupProperty();
    root.reset();
    if (group == nullptr)
        throw CktXmlException(CString(u"DefaultStyle"));
    return group;
}

// Fills the gaps in a group that exists but lacks some topic defaults. The resource is read only
// when something is missing, and the loaded group is a temporary that goes on return.
void CktDocumentStorage::CompleteStyleGroup(CktStyleGroupProperty* styleGroup)
{
    if (CktDocumentImpl::HasAllTopicDefaults(styleGroup))
        return;
    const CktXmlNodeOwner<CktStyleGroupProperty> defaults(LoadDefaultStyle(m_pDocument->GetContext()));
    CktDocumentImpl::CopyMissingTopicDefaults(styleGroup, defaults.get());
}

// A map with no style group gets the whole default group; one that has a group keeps its own
// settings and is only completed.
void CktDocumentStorage::EnsureStyleGroup(CktMap* map)
{
    if (!map->HasStyleGroupProperty())
        map->SetStyleGroupProperty(LoadDefaultStyle(m_pDocument->GetContext()));
    else
        CompleteStyleGroup(map->GetStyleGroupProperty());
}

// With rename set, a template's map takes the ordinary map name, because a document is being made
// from it. Without it, the template itself is being opened and has to keep its template name.
void CktDocumentStorage::PrepareTemplateMap(CktMap* map, bool rename)
{
    EnsureStyleGroup(map);
    if (rename)
        map->SetName(CktXmlName(CString(ThoughtLoomApplicationNamespaceUri), CString(MapElementName)));
}

CktMap* CktDocumentStorage::MakeMapFromMapPart(CktMapPart* part)
{
    // The owner deletes the half-made map if a later step throws, for instance when the default
    // style cannot be loaded.
    CktXmlNodeOwner<CktMap> map(CktMap::New(m_pDocument->GetContext(), part));
    CktTopic* central = map->GetTopicProperty()->GetTopic();
    CktTopicCollection* subTopics = central->GetSubTopics();
    // Selects the last subtopic of the central topic. When there are no subtopics, the selection
    // stays as CktMap::New left it.
    if (subTopics != nullptr && !subTopics->IsEmpty())
        map->GetViewGroupProperty(0, true)->GetSelectionProperty()->SetDataModelObject(subTopics->GetTail());
    // The default style is set unconditionally here, unlike in EnsureStyleGroup, which first looks
    // for a group in the map.
    map->SetStyleGroupProperty(LoadDefaultStyle(m_pDocument->GetContext()));
    return map.release();
}

// Selects the central topic and, unlike the map part conversion, loads no default style over the
// one the map was made with.
CktMap* CktDocumentStorage::MakeMapFromStyle(CktStyle* style)
{
    CktXmlNodeOwner<CktMap> map(CktMap::New(m_pDocument->GetContext(), style));
    map->GetViewGroupProperty(0, true)->GetSelectionProperty()->SetDataModelObject(
        map->GetTopicProperty()->GetTopic());
    return map.release();
}

CktMap* CktDocumentStorage::MakeMapFromMarkersSet(CktMarkersSet* set)
{
    return CktMap::New(m_pDocument->GetContext(), set);
}

// For a new document, stamps the dates and fills in language and people; for an existing one, it
// only repairs a missing creation date. A map without a document group is left alone.
void CktDocumentStorage::InitializeDocumentProperties(CktMap* map, bool newDocument)
{
    CktDocumentGroupProperty* group = map->GetDocumentGroupProperty();
    if (group == nullptr)
        return;
    CktDateTimeStampsProperty* stamps = group->GetDateTimeStampsProperty();
    const CTime now = CTime::GetCurrentTime();
    if (!newDocument) {
        // A null creation date and a default-constructed CTime both count as missing. In that case
        // the last-modified date is overwritten too, so both start from the same moment; otherwise
        // neither is touched.
        if (stamps->m_created.IsNull() || stamps->m_created.GetValue() == CTime()) {
            stamps->m_created.SetValue(now);
            stamps->m_lastModified.SetValue(now);
        }
        return;
    }
    CktApplicationOptions* options = CktDocumentStorageNames::Options();
    group->GetVersionProperty()->m_major.SetValue(0);
    stamps->m_created.SetValue(now);
    // Null rather than now: a new document has been neither modified nor printed, whatever the
    // template it came from says.
    stamps->m_lastModified.SetNull();
    stamps->m_printed.SetNull();
    // Without application options, the version and dates above are still reset, but language,
    // creator, company and author stay as the map had them.
    if (options == nullptr)
        return;
    group->GetLanguageProperty()->SetLanguage(options->GetUserInterfaceLanguageId());
    CktUserProperty* creator = group->GetCreatorProperty();
    creator->m_userName.SetValue(options->GetUserName());
    creator->m_userEmail.SetValue(options->GetUserEMail());
    group->GetCreatorCompanyProperty()->m_name.SetValue(options->GetUserCompanyName());
    CktUserProperty* author = group->GetAuthorProperty();
    // The creator is always overwritten, but an author already named is kept. Name and email are
    // tested separately: a template with an author name and an empty email keeps the name and gets
    // the current user's email.
    if (author->m_userName.IsNull() || author->m_userName.GetValue().IsEmpty())
        author->m_userName.SetValue(options->GetUserName());
    if (author->m_userEmail.IsNull() || author->m_userEmail.GetValue().IsEmpty())
        author->m_userEmail.SetValue(options->GetUserEMail());
}

void CktDocumentStorage::TakeMap(CktMap* map)
{
    // The map the document had goes; the new one becomes the document's.
    m_pDocument->DetachMap();
    m_pDocument->AttachMap(map);
    m_mapTakenByLoad = true;
}

// Takes ownership of root on every path. The caller must pass ok as true, because it is only ever
// set to false here, and a false value on entry would discard the finished map. The raw flag
// selects between the raw and the archive variant of each document type.
void CktDocumentStorage::BuildDocument(CktXmlElement* root, bool raw, bool& ok)
{
    const CString path = GetDisplayPath();
    // A document type set before the load means that a document of that type is being made from a
    // template. The type then stays as it is instead of being derived from the root.
    const bool templateMode = m_nDocumentType != kDocumentTypeNone;
    EktDocumentType type = m_nDocumentType;
    // The root, or once a map made from it has consumed it, that map.
    CktXmlNodeOwner<CktXmlElement> owned(root);
    CktMap* map = nullptr;
    try {
        if (templateMode) {
            // Only a map can serve as a template; a style, map part or markers set is refused here
            // although it could be opened directly. The early return lets the owner delete the
            // root.
            map = dynamic_cast<CktMap*>(root);
            if (map == nullptr) {
                ok = false;
                m_pHost->ReportStorageError(path, CktDocumentStorageHost::kStorageErrorTemplateRootNotMap, 0);
                return;
            }
            PrepareTemplateMap(map, true);
        } else if (auto* rootMap = dynamic_cast<CktMap*>(root)) {
            const CString ns(ThoughtLoomApplicationNamespaceUri);
            // Maps and map templates share one class, so the element name tells them apart. With
            // raw true, a root with the template name gives kDocumentTypeMapTemplateRaw; a map
            // with any other name is refused.
            if (root->GetName() == CktXmlName(ns, CString(MapElementName))) {
                EnsureStyleGroup(rootMap);
                type = raw ? kDocumentTypeMapRaw : kDocumentTypeMapArchive;
            } else if (root->GetName() == CktXmlName(ns, CString(MapTemplateElementName))) {
                PrepareTemplateMap(rootMap, false);
                type = raw ? kDocumentTypeMapTemplateRaw : kDocumentTypeMapTemplateArchive;
            } else {
                ok = false;
                m_pHost->ReportStorageError(path, CktDocumentStorageHost::kStorageErrorMapRootNameNotSupported, 0);
                return;
            }
            map = rootMap;
        } else if (auto* part = dynamic_cast<CktMapPart*>(root)) {
            // Each maker below consumes the root, and deletes its map when it fails.
            owned.release();
            map = MakeMapFromMapPart(part);
            // From here the owner guards the new map instead of the consumed root, so a failure in
            // the later verification still deletes it.
            owned.reset(map);
            type = raw ? kDocumentTypeMapPartRaw : kDocumentTypeMapPartArchive;
        } else if (auto* style = dynamic_cast<CktStyle*>(root)) {
            owned.release();
            map = MakeMapFromStyle(style);
            owned.reset(map);
            type = raw ? kDocumentTypeStyleRaw : kDocumentTypeStyleArchive;
        } else if (auto* set = dynamic_cast<CktMarkersSet*>(root)) {
            owned.release();
            map = MakeMapFromMarkersSet(set);
            owned.reset(map);
            type = raw ? kDocumentTypeMarkersSetRaw : kDocumentTypeMarkersSetArchive;
        } else {
            ok = false;
            m_pHost->ReportStorageError(path, CktDocumentStorageHost::kStorageErrorRootNotSupported, 0);
            return;
        }
        // Raw maps, such as those from resources, keep their dates as read; only archive maps have
        // a missing creation date repaired.
        if (templateMode)
            InitializeDocumentProperties(map, true);
        else if (type == kDocumentTypeMapArchive)
            InitializeDocumentProperties(map, false);
        // Verification comes after renaming, styling and stamping, so it covers the map in the
        // form the document will receive.
        map->Verify(kDataModelVerificationClipRead);
    } catch (CFileException* e) {
        ok = false;
        m_pHost->ReportFileError(path, e);
        e->Delete();
    } catch (const CktXmlException& e) {
        ok = false;
        m_pHost->ReportDataModelError(path, e.GetMessage());
    } catch (...) {
        ok = false;
        m_pHost->ReportDataModelError(path, CktDocumentStorageNames::DescribeUnknown());
    }
    if (!ok)
        return;
    // Ownership must be given up before the document takes the map, or the owner would delete an
    // attached map on return.
    owned.release();
    TakeMap(map);
    // Without new ids, documents made from the same template would all carry the template's ids.
    if (templateMode)
        m_pDocument->RenewObjectsIds();
    // Set only after success, and before the event, so listeners find both the new map and its
    // type in place.
    SetDocumentType(type);
    CktDocumentStorageNames::PublishStorageEvent(m_pDocument, kEventDocumentAfterRead, CString());
}

// New documents.

bool CktDocumentStorage::NewDocument(EktDocumentType documentType, bool& ok, CktDocumentStorageHost* host)
{
    ok = true;
    AttachHost(host);
    SetDocumentType(documentType == kDocumentTypeNone ? kDocumentTypeMapArchive : documentType);
    std::unique_ptr<CktXmlContext> context = MakeContext(nullptr, ok);
    if (ok && context != nullptr) {
        BuildNewDocument(std::move(context), ok);
        if (ok)
            m_nOpenMode = kOpenModeReadOnlyOrNew;
    }
    return DetachHost();
}

void CktDocumentStorage::BuildNewDocument(std::unique_ptr<CktXmlContext> made, bool& ok)
{
    // Both raw pointers are taken before the move: afterwards made is empty and the document no
    // longer returns its previous context.
    CktXmlContext* previous = m_pDocument->GetContext();
    CktXmlContext* context = made.get();
    m_pDocument->SetContext(std::move(made));
    CktDocumentStorageNames::PublishStorageEvent(m_pDocument, kEventDocumentNewBegin, CString());
    CktXmlNodeOwner<CktMap> map;
    try {
        map.reset(CktMap::New(context, LoadDefaultStyle(context)));
        InitializeDocumentProperties(map.get(), true);
        // The initialization above fills only blank author fields; here the current user becomes
        // the author whatever the map already held.
        if (CktApplicationOptions* options = CktDocumentStorageNames::Options()) {
            CktUserProperty* author = map->GetDocumentGroupProperty()->GetAuthorProperty();
            author->m_userName.SetValue(options->GetUserName());
            author->m_userEmail.SetValue(options->GetUserEMail());
        }
        map->GetViewGroupProperty(0, true)->GetSelectionProperty()->AddDataModelObject(
            map->GetTopicProperty()->GetTopic());
        map->Verify(static_cast<EktDataModelVerification>(0));
    } catch (...) {
        ReportCurrentException(GetDisplayPath(), ok);
    }
    if (!ok) {
        // The map was created in the new context, so it is deleted before that context is given
        // up.
        map.reset();
        RestoreContext(previous, context);
        return;
    }
    m_pDocument->DetachMap();
    m_pDocument->AttachMap(map.release());
    SettleContext(previous, context, ok);
    // A failed build returns earlier, so a kEventDocumentNewBegin is not always followed by this
    // event.
    CktDocumentStorageNames::PublishStorageEvent(m_pDocument, kEventDocumentNewEnd, CString());
}

bool CktDocumentStorage::NewDocumentFromTemplate(const CString& path, EktDocumentType documentType, bool& ok,
                                                 CktDocumentStorageHost* host)
{
    ok = true;
    AttachHost(host);
    OpenFile(path, ok, kFlagsRead, true);
    if (!ok) {
        // A missing template still gives an empty map, and says so.
        m_pHost->ReportStorageError(path, CktDocumentStorageHost::kStorageErrorTemplateRootNotMap, 0);
        // NewDocument attaches the host itself, so it is detached first. NewDocument also sets ok
        // back to true, so the caller can see success even though the template error was reported.
        DetachHost();
        return NewDocument(documentType, ok, host);
    }
    // This is the type of the template file, which decides how it is read; documentType is the
    // type of the document to make. A file name that gives no type is read as raw.
    EktDocumentType type = CktDataModelLibUtilities::GetDocumentTypeFromFileName(path);
    if (type == kDocumentTypeNone)
        type = kDocumentTypeRaw;
    // Has to precede the load, because BuildDocument recognizes template use by a type other than
    // kDocumentTypeNone.
    SetDocumentType(documentType == kDocumentTypeNone ? kDocumentTypeMapArchive : documentType);
    if (CktDataModelLibUtilities::IsArchiveDocumentType(type)) {
        LoadArchive(type, ok);
    } else {
        bool transformed = false;
        LoadRawDocument(type, ok, transformed);
    }
    CloseReadFile(true);
    if (ok)
        m_nOpenMode = kOpenModeReadOnlyOrNew;
    return DetachHost();
}

bool CktDocumentStorage::OpenFromResource(const CString& resourceName, bool& ok, CktDocumentStorageHost* host)
{
    ok = true;
    AttachHost(host);
    CktDocumentStorageNames::PublishStorageEvent(m_pDocument, kEventDocumentOpenBegin, CString());
    LoadFromResource(resourceName, ok);
    // Published after a failure as well, unlike the host's OnDocumentOpened, which is called only
    // on success and with an empty path because no file is involved.
    CktDocumentStorageNames::PublishStorageEvent(m_pDocument, kEventDocumentOpenEnd, CString());
    if (ok) {
        m_nOpenMode = kOpenModeReadOnlyOrNew;
        m_pHost->OnDocumentOpened(CString(), m_pDocument);
    }
    return DetachHost();
}

void CktDocumentStorage::LoadFromResource(const CString& resourceName, bool& ok)
{
    CktDataModelReadingWritingContext readingContext(nullptr, nullptr);
    CktXmlContext* previous = m_pDocument->GetContext();
    std::unique_ptr<CktXmlContext> made = MakeContext(nullptr, ok);
    CktXmlContext* context = made.get();
    // Nothing has been replaced yet, so the document keeps its previous context and map.
    if (context == nullptr)
        return;
    m_pDocument->SetContext(std::move(made));
    CktDocumentStorageNames::PublishStorageEvent(m_pDocument, kEventDocumentBeforeRead, CString());
    CktXmlNodeOwner<CktXmlElement> root;
    try {
        // Resources ship with the program and are read without full checking.
        root.reset(CktXmlElement::ReadFromResource(context, resourceName, CString(XmlAutoEncoding),
                                                   SchemaValidationWithoutFullChecking, &readingContext));
    } catch (const CktXmlException&) {
        ReportCurrentException(GetDisplayPath(), ok);
        // Only an XML error marks the context as failed; a file error is just reported.
        context->Fail();
    } catch (CFileException*) {
        ReportCurrentException(GetDisplayPath(), ok);
    }
    // A read that gives no root without throwing counts as a failure too.
    if (root == nullptr)
        ok = false;
    // The root goes before the context it was read into.
    if (ok)
        BuildDocument(root.release(), true, ok);
    else
        root.reset();
    SettleContext(previous, context, ok);
}
