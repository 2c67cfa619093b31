/*
 * Keeps the registered business types in two owned lists and resolves URIs to them. New types are
 * appended to the second list, and the lookups number both lists as one sequence. Registering a
 * built-in adds the type first, then finds it again by URI to give it an icon, and for tables runs
 * a command to set up the layout. The two free functions at the end start from a topic, read its
 * business data and ask the application's registry for the matching type.
 */
#include "CktBusinessTypeRegistry.h"

#include "CktApplication.h"
#include "CktBusinessDataContainerDefinition.h"
#include "CktBusinessDataGroupProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktBusinessType.h"
#include "CktGraphicsImage.h"
#include "CktModifyTableDefinitionCommand.h"
#include "CktTopic.h"
#include "EktBusinessDataType.h"

const char16_t* const CktBusinessTypeRegistry::kTableTypeUri = u"http://schemas.thoughtloom.org/ThoughtLoom/BusinessTypeCoreTable/2004";
const char16_t* const CktBusinessTypeRegistry::kAttributeBoxTypeUri =
    u"http://schemas.thoughtloom.org/ThoughtLoom/BusinessTypeCoreCustomProperties/2004";

CktBusinessTypeRegistry::CktBusinessTypeRegistry() = default;

CktBusinessTypeRegistry::~CktBusinessTypeRegistry()
{
    RemoveAll();
}

uint32_t CktBusinessTypeRegistry::AddBusinessType(const CString& uri, int32_t containerKind)
{
    // Serial numbers start at 1 and only go up; RemoveAll does not reset the counter, so a later
    // type does not take the number of a removed one.
    const uint32_t serialNumber = m_nextSerialNumber++;
    auto type = std::make_unique<CktBusinessType>(uri, CString(), serialNumber, containerKind);
    type->GetDataContainerDefinition()->SetRefreshable(false);
    m_secondTypes.push_back(std::move(type));
    return serialNumber;
}

int CktBusinessTypeRegistry::FindBusinessTypeIndex(const CString& uri) const
{
    // The index runs on across both lists: with two types in the first, the second list starts at
    // index 2.
    int index = 0;
    for (const auto* list : {&m_firstTypes, &m_secondTypes})
        for (const auto& type : *list) {
            if (type->GetUri() == uri)
                return index;
            ++index;
        }
    return -1;
}

CktBusinessType* CktBusinessTypeRegistry::FindBusinessType(const CString& uri) const
{
    const int index = FindBusinessTypeIndex(uri);
    if (index < 0)
        return nullptr;
    // Undoes the combined numbering. With two types in the first list, index 3 is not below 2 and
    // so selects m_secondTypes[1].
    const size_t at = size_t(index);
    return at < m_firstTypes.size() ? m_firstTypes[at].get() : m_secondTypes[at - m_firstTypes.size()].get();
}

void CktBusinessTypeRegistry::RegisterBuiltInBusinessTypes()
{
    // The table data formats are made on their first use and kept for the process.
    RegisterTableType();
    RegisterAttributeBoxType();
}

void CktBusinessTypeRegistry::RegisterTableType()
{
    const CString uri(kTableTypeUri);
    AddBusinessType(uri, kBusinessDataTypeTable);
    // AddBusinessType returns only a serial number, so the type is looked up again. If the URI was
    // registered before, the search finds the earlier type and that one receives the icon.
    if (CktBusinessType* type = FindBusinessType(uri))
        type->SetImage(CktGraphicsImage::CreateFromBundleImage(CString(u"BusinessIconTable")));
    // The command names the table by URI and registry, so the type is added before it is built. It
    // starts with no rows or columns but with both headers shown.
    CktModifyTableDefinitionCommand command(uri, this);
    command.SetRowCount(0);
    command.SetColumnCount(0);
    command.SetRowHeaderShown(true);
    command.SetColumnHeaderShown(true);
    // Each pass switches on one option bit; together the five make 0x1F.
    for (const uint32_t bit : {0x10u, 0x8u, 0x2u, 0x1u, 0x4u})
        command.SetOptionBit(bit, true);
    // If the command cannot run, the type stays registered with its icon, only without this table
    // setup.
    if (command.CanExecute())
        command.Execute();
}

void CktBusinessTypeRegistry::RegisterAttributeBoxType()
{
    const CString uri(kAttributeBoxTypeUri);
    AddBusinessType(uri, kBusinessDataTypeCustomProperties);
    if (CktBusinessType* type = FindBusinessType(uri))
        type->SetImage(CktGraphicsImage::CreateFromBundleImage(CString(u"BusinessIconAttributeBox")));
}

// Destroys the types themselves, so pointers obtained from FindBusinessType are dangling
// afterwards.
void CktBusinessTypeRegistry::RemoveAll()
{
    m_firstTypes.clear();
    m_secondTypes.clear();
}

CktBusinessType* GetTopicBusinessType(CktTopic* topic)
{
    // Every link from the topic to its data may be absent. Null is carried along the chain and
    // tested once, before the URI is read.
    CktBusinessTypeRegistry* registry = CktApplication::GetBusinessTypeManager();
    CktBusinessDataGroupProperty* group = topic != nullptr ? topic->FindBusinessDataGroupProperty() : nullptr;
    CktBusinessDataProperty* data = group != nullptr ? group->FindBusinessDataProperty() : nullptr;
    if (registry == nullptr || data == nullptr || data->m_uri.IsNull())
        return nullptr;
    return registry->FindBusinessType(data->m_uri.GetValue());
}

int32_t GetTopicBusinessDataKind(CktTopic* topic)
{
    // A registered type takes precedence over the kind stored in the topic, even when the two
    // differ.
    if (CktBusinessType* type = GetTopicBusinessType(topic))
        return type->GetContainerKind();
    // The data is fetched again because the failed lookup does not tell why: the URI may be
    // unregistered while the topic still stores a usable kind.
    CktBusinessDataGroupProperty* group = topic != nullptr ? topic->FindBusinessDataGroupProperty() : nullptr;
    CktBusinessDataProperty* data = group != nullptr ? group->FindBusinessDataProperty() : nullptr;
    if (data == nullptr || data->m_businessDataType.IsNull())
        return kBusinessDataTypeNone;
    return data->m_businessDataType.GetValue();
}
