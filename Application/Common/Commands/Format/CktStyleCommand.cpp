/*
 * Edits one default of the style sheet through a copy that the command owns. Construction finds
 * the defaults group and either clones a reflector of the existing default or creates a loose
 * element of the same name. Subclasses change that copy, and Execute writes it back, directly for
 * a reflector or through a newly found or added element for a loose one. Without a group there is
 * no copy, and the command cannot execute.
 */
#include "CktStyleCommand.h"

#include "CktDataModelValueProperty.h"
#include "CktDefaultsGroupProperty.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktStyleDefaultsUtilities.h"
#include "CktStyleGroupProperty.h"
#include "CktXmlSchemaTypeMap.h"
#include "TlDataModelVocabulary.h"

CktStyleCommand::CktStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level, const char16_t* defaultName,
                                 const CktXmlSchemaTypeMap* type)
    : CktCommand(document), m_kind(kind), m_level(level)
{
    Initialize(defaultName, type);
}

CktStyleCommand::CktStyleCommand(CktDocument* document, EktStyleDefaults kind, uint32_t level, const char16_t* defaultName,
                                 const CktXmlSchemaTypeMap* type, uint32_t index)
    : CktCommand(document), m_kind(kind), m_level(level), m_indexed(true), m_index(index)
{
    Initialize(defaultName, type);
}

CktStyleCommand::~CktStyleCommand()
{
    if (m_pReflector != nullptr)
        m_pReflector->Delete();
}

CktDefaultsGroupProperty* CktStyleCommand::FindGroup() const
{
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    CktStyleGroupProperty* style = map != nullptr ? map->GetStyleGroupProperty() : nullptr;
    return style != nullptr ? style->GetDefaultsGroupProperty(m_kind, m_level) : nullptr;
}

// Without an index the first element of the right name and class wins; with one, its array index
// must match too, so that of two elements with indices 0 and 1 a command for index 1 takes the
// second.
CktDataModelValueProperty* CktStyleCommand::FindDefault(CktDefaultsGroupProperty* group) const
{
    for (POSITION pos = group->GetFirstChildPosition(); pos != nullptr;) {
        CktXmlNode* node = group->GetNextChild(pos);
        if (!node->IsElement() || static_cast<CktXmlElement*>(node)->GetName() != m_defaultName
            || !node->IsKindOf(&CktDataModelValueProperty::classCktDataModelValueProperty))
            continue;
        auto* property = static_cast<CktDataModelValueProperty*>(node);
        if (!m_indexed || property->GetArrayIndex() == m_index)
            return property;
    }
    return nullptr;
}

void CktStyleCommand::Initialize(const char16_t* defaultName, const CktXmlSchemaTypeMap* type)
{
    // This must come before FindGroup, which looks the group up by the same kind and level.
    CktStyleDefaultsUtilities::MakeEditable(m_kind, m_level);
    m_defaultName = CktXmlName(CString(ThoughtLoomApplicationNamespaceUri), CString(defaultName));
    m_pType = type;
    CktDefaultsGroupProperty* group = FindGroup();
    if (group == nullptr)
        return;
    if (CktDataModelValueProperty* found = FindDefault(group)) {
        m_pReflector = found->CloneReflector();
        return;
    }
    // A stand-alone element, not in the document: it reads as an empty default.
    CktXmlElement* element = type->CreateElement(group->GetContext(), m_defaultName);
    // The cast below is valid only for a value property, so an element of another class is deleted
    // and the command stays without a copy.
    if (element == nullptr || !element->IsKindOf(&CktDataModelValueProperty::classCktDataModelValueProperty)) {
        if (element != nullptr)
            element->Delete();
        return;
    }
    m_pReflector = static_cast<CktDataModelValueProperty*>(element);
    if (m_indexed)
        m_pReflector->SetArrayIndex(m_index);
    m_detached = true;
}

bool CktStyleCommand::CanExecute()
{
    return m_pReflector != nullptr;
}

void CktStyleCommand::Execute()
{
    if (m_pReflector == nullptr)
        return;
    if (!m_detached) {
        m_pReflector->CommitReflector();
        return;
    }
    CktDefaultsGroupProperty* group = FindGroup();
    if (group == nullptr)
        return;
    // The default is searched for again because it may have been added since construction, for
    // instance by an earlier run of this command; adding blindly would then make a duplicate.
    CktDataModelValueProperty* target = FindDefault(group);
    if (target == nullptr) {
        CktXmlElement* element = m_pType->CreateElement(group->GetContext(), m_defaultName);
        if (element == nullptr)
            return;
        target = static_cast<CktDataModelValueProperty*>(element);
        if (m_indexed)
            target->SetArrayIndex(m_index);
        group->AddElement(target);
        // An element that did not become a child of the group still belongs to this method and
        // must be deleted here.
        if (target->GetParentElement() != group) {
            target->Delete();
            return;
        }
    }
    // Through a reflector of the element, whose commit records the change.
    CktDataModelValueProperty* reflector = target->CloneReflector();
    if (reflector == nullptr)
        return;
    CktDataModelValueProperty::CommitReflectorOnProperty(m_pReflector, reflector);
    reflector->CommitReflector();
    // Only the temporary reflector is released; the edited copy lives until the destructor, so the
    // command can run again.
    reflector->Delete();
}
