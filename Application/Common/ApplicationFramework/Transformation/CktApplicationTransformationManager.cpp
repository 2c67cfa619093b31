/*
 * Decides how an XML document is read, and writes documents out directly. ReadDocument takes its
 * template from the current package if one is set; otherwise it peeks at the root element and lets
 * FindTemplateForRoot judge it by name and namespace. The finders gather candidates from the
 * enabled packages registered for a key and leave the choice to ChooseTemplate. The packages
 * belong to this object from RegisterPackage until Clear, which the destructor also calls; the two
 * maps only point to them.
 */
#include "CktApplicationTransformationManager.h"

#include "CFile.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktApplicationTransformationLookupHost.h"
#include "CktApplicationTransformationTemplate.h"
#include "CktXmlElement.h"
#include "CktXmlTransformationContext.h"
#include "TlDataModelVocabulary.h"
#include "TlXmlConstants.h"

#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktApplicationTransformationManager, CObject)

const char16_t CktApplicationTransformationManager::BuiltInInboundTemplateName[] =
    u"http://transformations.thoughtloom.org/ThoughtLoom/Default/Inbound/2004";
const char16_t CktApplicationTransformationManager::BuiltInInboundResourceName[] = u"ThoughtLoomFromXml";

CktApplicationTransformationManager::CktApplicationTransformationManager() = default;

CktApplicationTransformationManager::~CktApplicationTransformationManager()
{
    Clear();
}

void CktApplicationTransformationManager::LoadPackages()
{
}

// Register a package only once: m_packages owns it, and Clear deletes each entry of that list. An
// empty name or namespace adds no map entry, so the package cannot be found by it. Several
// packages may share a key.
void CktApplicationTransformationManager::RegisterPackage(CktApplicationTransformationPackage* package,
                                                          const CktXmlName& rootName, const CString& namespaceUri)
{
    m_packages.push_back(package);
    if (!rootName.IsEmpty())
        m_byName.emplace(std::make_pair(rootName.GetNamespaceIndex(), rootName.GetLocalIndex()), package);
    if (!namespaceUri.IsEmpty())
        m_byNamespace.emplace(namespaceUri, package);
}

void CktApplicationTransformationManager::Clear()
{
    for (CktApplicationTransformationPackage* package : m_packages)
        delete package;
    m_packages.clear();
    m_byName.clear();
    m_byNamespace.clear();
    m_registry.Close();
    // It may point to a package just deleted.
    m_pCurrentPackage = nullptr;
}

// The lookup host is asked only when there is a real choice, and its null answer falls through to
// the priorities.
CktApplicationTransformationTemplate* CktApplicationTransformationManager::ChooseTemplate(
    const CktTransformationTemplateList& candidates, CktApplicationTransformationLookupHost* lookupHost)
{
    if (candidates.empty())
        return nullptr;
    if (candidates.size() == 1)
        return candidates.front();
    if (lookupHost != nullptr) {
        if (CktApplicationTransformationTemplate* chosen = lookupHost->ChooseTemplate(candidates))
            return chosen;
    }
    CktApplicationTransformationTemplate* best = candidates.front();
    for (CktApplicationTransformationTemplate* candidate : candidates) {
        // The strict comparison keeps the earlier of equals: with priorities 1, 5, 5 the second
        // candidate wins.
        if (candidate->GetPriority() > best->GetPriority())
            best = candidate;
    }
    return best;
}

CktApplicationTransformationTemplate* CktApplicationTransformationManager::FindTemplateInPackage(
    CktApplicationTransformationPackage* package, int direction, CktApplicationTransformationLookupHost* lookupHost)
{
    // The direction is checked here because GetTemplates takes any value other than 0 as outbound.
    // An empty template list also ends in null, through ChooseTemplate.
    if (package == nullptr || !package->IsEnabled() || (direction != kInbound && direction != kOutbound))
        return nullptr;
    return ChooseTemplate(package->GetTemplates(direction), lookupHost);
}

// Candidates of all matching packages are pooled before the choice, so priorities compete across
// packages. Packages under the same key come in the order they were registered, which settles a
// tie.
CktApplicationTransformationTemplate* CktApplicationTransformationManager::FindTemplateByName(int direction,
                                                                                             const CktXmlName& rootName)
{
    if (direction != kInbound && direction != kOutbound)
        return nullptr;
    CktTransformationTemplateList candidates;
    auto range = m_byName.equal_range(std::make_pair(rootName.GetNamespaceIndex(), rootName.GetLocalIndex()));
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second->IsEnabled()) {
            const CktTransformationTemplateList& templates = it->second->GetTemplates(direction);
            candidates.insert(candidates.end(), templates.begin(), templates.end());
        }
    }
    return ChooseTemplate(candidates, nullptr);
}

// Works like FindTemplateByName, with the namespace as the key, so it can match a root element
// whose name nobody registered.
CktApplicationTransformationTemplate* CktApplicationTransformationManager::FindTemplateByNamespace(
    int direction, const CString& namespaceUri)
{
    if (direction != kInbound && direction != kOutbound)
        return nullptr;
    CktTransformationTemplateList candidates;
    auto range = m_byNamespace.equal_range(namespaceUri);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second->IsEnabled()) {
            const CktTransformationTemplateList& templates = it->second->GetTemplates(direction);
            candidates.insert(candidates.end(), templates.begin(), templates.end());
        }
    }
    return ChooseTemplate(candidates, nullptr);
}

// A null result has two meanings, and native tells them apart: true means the document is in the
// program's own vocabulary and needs no template, false means nothing registered fits. Own
// namespaces are checked first, so a registered template cannot take over such a document.
CktApplicationTransformationTemplate* CktApplicationTransformationManager::FindTemplateForRoot(int direction,
                                                                                              const CktXmlName& rootName,
                                                                                              bool& native)
{
    const CString namespaceUri = rootName.GetNamespaceUri();
    for (const char16_t* own : {ThoughtLoomApplicationNamespaceUri, ThoughtLoomCoreNamespaceUri,
                                ThoughtLoomPrimitiveNamespaceUri, ThoughtLoomDeltaNamespaceUri}) {
        if (namespaceUri == CString(own)) {
            native = true;
            return nullptr;
        }
    }
    native = false;
    CktApplicationTransformationTemplate* found = FindTemplateByName(direction, rootName);
    // The full name is the closer match and goes first; the namespace alone is the fallback. An
    // empty namespace is never registered, so looking it up would be pointless.
    if (found == nullptr && !namespaceUri.IsEmpty())
        found = FindTemplateByNamespace(direction, namespaceUri);
    return found;
}

// The caller owns the new context. The flag word is reduced to a yes or no for the one bit that
// matters here.
CktXmlTransformationContext* CktApplicationTransformationManager::MakeTransformationContext(
    const CktApplicationTransformationTemplate& transformation)
{
    return new CktXmlTransformationContext(transformation.GetName(),
                                           (transformation.GetFlags() & CktApplicationTransformationTemplate::kFlagContext) != 0);
}

// Only a native document yields an element. In the other cases the result is null without an
// exception, and transformed, when given, is true, which lets the caller tell this outcome from a
// direct read.
CktXmlElement* CktApplicationTransformationManager::ReadDocument(CktXmlContext* context, CFile* file,
                                                                 const CString& encoding,
                                                                 EktSchemaValidationOption option, CObject* owner,
                                                                 bool* transformed,
                                                                 CktApplicationTransformationLookupHost* lookupHost)
{
    CktApplicationTransformationTemplate* found = nullptr;
    bool native = false;
    // A current package decides alone: the root is not looked at and native stays false, so the
    // direct read below is not reached, even when the package has no fitting template.
    if (m_pCurrentPackage != nullptr) {
        found = FindTemplateInPackage(m_pCurrentPackage, kInbound, lookupHost);
    } else {
        const CktXmlName root = CktXmlElement::PreReadFromFile(context, file, encoding);
        found = FindTemplateForRoot(kInbound, root, native);
    }
    // The look at the root element has moved the file position, and the full read must start from
    // the beginning.
    file->SeekToBegin();
    if (found == nullptr && native) {
        if (transformed != nullptr)
            *transformed = false;
        return CktXmlElement::ReadFromFile(context, file, encoding, option, owner);
    }
    // Reading through a transformation: the context is made as the transformation asks, but no
    // engine exists here to apply the style sheet, so no document is read.
    std::unique_ptr<CktXmlTransformationContext> transformation(
        found != nullptr ? MakeTransformationContext(*found)
                         : new CktXmlTransformationContext(CString(BuiltInInboundTemplateName), true));
    if (transformed != nullptr)
        *transformed = true;
    return nullptr;
}

// No outbound template is looked up; the element is written as it is. The flag transformed is set
// only after the write, so an exception from it leaves the caller's value untouched.
void CktApplicationTransformationManager::WriteDocument(CktXmlElement* element, CFile* file, const char16_t* encoding,
                                                        bool flag, CObject* owner, bool* transformed)
{
    element->WriteToFile(file, encoding, flag, owner);
    if (transformed != nullptr)
        *transformed = false;
}
