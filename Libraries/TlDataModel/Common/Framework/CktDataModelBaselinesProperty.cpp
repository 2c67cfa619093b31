/*
 * Manages the map's baselines as an array with the newest in front. Adding makes room at the far
 * end, creates the baseline and inserts it at position 0. Removal takes an element out of the
 * array first and deletes it afterwards. The searches walk the slots and pass over those that hold
 * no element.
 */
#include "CktDataModelBaselinesProperty.h"

#include "CktDataModelHost.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktDataModelBaselinesProperty, ThoughtLoomCoreNamespaceUri, BaselinesTypeName)

BEGIN_XML_DIRECT_NODES(CktDataModelBaselinesProperty)
    XML_DIRECT_NODE(m_baselines, ThoughtLoomCoreNamespaceUri, BaselineElementName)
END_XML_DIRECT_NODES()

CktDataModelBaselinesProperty::CktDataModelBaselinesProperty() = default;

CktDataModelBaselinesProperty::~CktDataModelBaselinesProperty() = default;

bool CktDataModelBaselinesProperty::IsEmpty()
{
    // Any child node counts, not only a baseline.
    return GetFirstChildPosition() == nullptr;
}

uint32_t CktDataModelBaselinesProperty::GetBaselineCount() const
{
    return m_baselines.GetCount();
}

uint32_t CktDataModelBaselinesProperty::AddBaselineWithId(const CktId* id)
{
    // With 63 baselines, the one at position 62 goes, leaving 62; the insertion below brings the
    // count back to 63.
    if (GetBaselineCount() >= MaximumBaselineCount) {
        const uint32_t oldest = MaximumBaselineCount - 1;
        // Fetched before RemoveAt, which takes the element out without deleting it; the pointer is
        // then the only way left to delete it.
        CktDataModelBaseline* removed = m_baselines.GetTypedElementAt(oldest);
        m_baselines.RemoveAt(oldest);
        if (removed != nullptr)
            removed->Delete();
    }
    CktDataModelHost* host = GetHost();
    CktXmlContext* context = host != nullptr && host->GetContext() != nullptr ? host->GetContext() : GetContext();
    CktDataModelBaseline* baseline = CktDataModelBaseline::New(context);
    // Creation has already set a unique id, which stays when no id is given.
    if (id != nullptr)
        static_cast<CktDataModelBaselineInternal*>(baseline)->InitializeBaselineId(*id);
    m_baselines.InsertTypedElementAt(0, baseline);
    return 0;
}

void CktDataModelBaselinesProperty::DeleteAllBaselines()
{
    // Going from the last slot down keeps the remaining indexes valid after each removal: three
    // slots are visited as 2, 1, 0.
    for (uint32_t index = m_baselines.GetSlotCount(); index-- > 0;) {
        CktDataModelBaseline* baseline = m_baselines.GetTypedElementAt(index);
        m_baselines.RemoveAt(index);
        if (baseline != nullptr)
            baseline->Delete();
    }
}

CktDataModelBaseline* CktDataModelBaselinesProperty::FindBaselineById(const CktId& id) const
{
    for (uint32_t index = 0; index < m_baselines.GetSlotCount(); ++index) {
        CktDataModelBaseline* baseline = m_baselines.GetTypedElementAt(index);
        // A baseline without an id is skipped, so it cannot match even a null id.
        if (baseline != nullptr && baseline->HasBaselineId() && baseline->GetBaselineId() == id)
            return baseline;
    }
    return nullptr;
}

CktDataModelBaseline* CktDataModelBaselinesProperty::FindBaselineByIndex(uint32_t index) const
{
    for (uint32_t slot = 0; slot < m_baselines.GetSlotCount(); ++slot) {
        CktDataModelBaseline* baseline = m_baselines.GetTypedElementAt(slot);
        // The stored index is compared, not the slot number.
        if (baseline != nullptr && baseline->GetArrayIndex() == index)
            return baseline;
    }
    return nullptr;
}
