/*
 * Edits, searches and copies the ordered text labels of a topic. Name lookups share FindTextLabel,
 * and public edits wrap their work in BeforeValuePropertyModified and AfterValuePropertyModified.
 * Calls that turn out to change nothing return before that bracket opens. DeleteAllTextLabels
 * opens no bracket, so its callers must hold one.
 */
#include "CktTextLabelsProperty.h"

#include "CktMapModelContext.h"
#include "CktTextLabel.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTextLabelsProperty, ThoughtLoomApplicationNamespaceUri, TextLabelsTypeName)

BEGIN_XML_DIRECT_NODES(CktTextLabelsProperty)
    XML_DIRECT_NODE(m_textLabels, ThoughtLoomApplicationNamespaceUri, TextLabelElementName)
END_XML_DIRECT_NODES()

CktTextLabelsProperty::CktTextLabelsProperty() = default;

CktTextLabelsProperty::~CktTextLabelsProperty() = default;

CString CktTextLabelsProperty::GetTextLabelNameAt(uint32_t index) const
{
    CktTextLabel* label = m_textLabels.GetTypedElementAt(index);
    return label != nullptr ? label->m_textLabelName.GetValue() : CString();
}

// Stops at the first match in list order. On a miss index is left untouched, so callers give it a
// starting value.
bool CktTextLabelsProperty::FindTextLabel(const CString& name, uint32_t& index) const
{
    for (uint32_t at = 0; at < m_textLabels.GetCount(); ++at) {
        CktTextLabel* label = m_textLabels.GetTypedElementAt(at);
        if (label != nullptr && label->m_textLabelName.GetValue().Compare(name) == 0) {
            index = at;
            return true;
        }
    }
    return false;
}

bool CktTextLabelsProperty::HasTextLabel(const CString& name) const
{
    uint32_t index = 0;
    return FindTextLabel(name, index);
}

uint32_t CktTextLabelsProperty::GetTextLabelIndex(const CString& name) const
{
    uint32_t index = 0;
    return FindTextLabel(name, index) ? index : 0;
}

uint32_t CktTextLabelsProperty::AddTextLabel(const CString& name, bool insert, uint32_t index)
{
    // Checked before the bracket, so a duplicate name reports no modification.
    if (HasTextLabel(name))
        return index;
    BeforeValuePropertyModified();
    CktTextLabel* label = CktTextLabel::New(CktMapModelNewNodeContext(GetHost(), GetContext()), name);
    const uint32_t count = m_textLabels.GetCount();
    // With 3 labels, inserting at 1 gives 1 and inserting at 7 gives 3; without insert the result
    // is 3 whatever the index.
    const uint32_t at = insert && index < count ? index : count;
    m_textLabels.InsertTypedElementAt(at, label);
    AfterValuePropertyModified();
    return at;
}

void CktTextLabelsProperty::RemoveTextLabelAt(uint32_t index)
{
    CktTextLabel* label = m_textLabels.GetTypedElementAt(index);
    if (label == nullptr)
        return;
    BeforeValuePropertyModified();
    // The label leaves the array before it is deleted, so the list does not hold a deleted
    // element; the pointer was fetched beforehand for this reason.
    m_textLabels.RemoveAt(index);
    label->Delete();
    AfterValuePropertyModified();
}

void CktTextLabelsProperty::DeleteAllTextLabels()
{
    // Going backwards keeps removals from shifting slots still to be visited. With 3 slots the
    // body sees 2, 1 and 0, and the test then ends the loop before the unsigned counter is used
    // again. Slots without a label are removed too.
    for (uint32_t at = m_textLabels.GetSlotCount(); at-- > 0;) {
        CktTextLabel* label = m_textLabels.GetTypedElementAt(at);
        m_textLabels.RemoveAt(at);
        if (label != nullptr)
            label->Delete();
    }
}

void CktTextLabelsProperty::RemoveAllTextLabels()
{
    BeforeValuePropertyModified();
    DeleteAllTextLabels();
    AfterValuePropertyModified();
}

void CktTextLabelsProperty::SetFrom(CktDataModelValueProperty* other)
{
    // Null, the property itself and other kinds are left to the base class. Copying from itself
    // would otherwise delete the labels before they could be cloned.
    if (other == nullptr || other == this || !other->IsKindOf(&classCktTextLabelsProperty)) {
        CktDataModelValueProperty::SetFrom(other);
        return;
    }
    auto* source = static_cast<CktTextLabelsProperty*>(other);
    BeforeValuePropertyModified();
    DeleteAllTextLabels();
    CktDataModelValueProperty::SetFrom(other);
    for (uint32_t at = 0; at < source->m_textLabels.GetCount(); ++at) {
        // Each clone goes to the current end, so the order is kept and an empty source slot leaves
        // no gap.
        if (CktTextLabel* label = source->m_textLabels.GetTypedElementAt(at))
            m_textLabels.InsertTypedElementAt(m_textLabels.GetCount(), static_cast<CktTextLabel*>(label->Clone()));
    }
    AfterValuePropertyModified();
}
