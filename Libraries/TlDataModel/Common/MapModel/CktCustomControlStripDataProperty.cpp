/*
 * Keeps an ordered list of icon elements and wraps each edit in one BeforeValuePropertyModified
 * and AfterValuePropertyModified pair. Taking an icon out of the list does not delete it, so the
 * removing methods call Delete as a second step. DeleteAllIcons sends no notification itself,
 * which lets RemoveAllIcons and SetFrom enclose it in their own pair.
 */
#include "CktCustomControlStripDataProperty.h"

#include "CktCustomControlStripIcon.h"
#include "CktMapModelContext.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCustomControlStripDataProperty, ThoughtLoomApplicationNamespaceUri,
                            CustomControlStripDataTypeName)

BEGIN_XML_DIRECT_NODES(CktCustomControlStripDataProperty)
    XML_DIRECT_NODE(m_icons, ThoughtLoomApplicationNamespaceUri, CustomControlStripIconElementName)
END_XML_DIRECT_NODES()

CktCustomControlStripDataProperty::CktCustomControlStripDataProperty() = default;

CktCustomControlStripDataProperty::~CktCustomControlStripDataProperty() = default;

CktCustomControlStripIcon* CktCustomControlStripDataProperty::GetHeadIcon() const
{
    return m_icons.GetTypedElementsHead();
}

CktCustomControlStripIcon* CktCustomControlStripDataProperty::GetNextIcon(POSITION& position) const
{
    return m_icons.GetNextTypedElement(position);
}

CktCustomControlStripIcon* CktCustomControlStripDataProperty::GetIconAt(POSITION position) const
{
    return m_icons.GetTypedElementAt(position);
}

CktCustomControlStripIcon* CktCustomControlStripDataProperty::GetIcon(const CString& name) const
{
    CktCustomControlStripIcon* found = nullptr;
    // The walk does not stop at a match, so a later icon replaces an earlier one: for the names A,
    // B, A the third icon is returned.
    for (POSITION position = m_icons.GetHeadPosition(); position != nullptr;) {
        CktCustomControlStripIcon* icon = m_icons.GetNextTypedElement(position);
        if (icon != nullptr && icon->GetName().Compare(name) == 0)
            found = icon;
    }
    return found;
}

CktCustomControlStripIcon* CktCustomControlStripDataProperty::AddIcon(const CString& name)
{
    // A name already present returns before the change is opened, so no notification is sent for
    // it.
    if (CktCustomControlStripIcon* icon = GetIcon(name))
        return icon;
    BeforeValuePropertyModified();
    // The icon gets its name before it joins the list, so the list does not hold it unnamed.
    CktCustomControlStripIcon* icon = CktCustomControlStripIcon::New(CktMapModelNewNodeContext(GetHost(), GetContext()), name);
    m_icons.AddTailTypedElement(icon);
    AfterValuePropertyModified();
    return icon;
}

void CktCustomControlStripDataProperty::RemoveIcon(const CString& name)
{
    // The pair is sent even when no icon turns out to match.
    BeforeValuePropertyModified();
    for (POSITION position = m_icons.GetHeadPosition(); position != nullptr;) {
        // GetNextTypedElement moves position on, so the icon's own place is kept for RemoveAt. The
        // walk already stands past the icon when it is removed: for A, B, A both A icons go and B
        // stays.
        POSITION current = position;
        CktCustomControlStripIcon* icon = m_icons.GetNextTypedElement(position);
        if (icon != nullptr && icon->GetName().Compare(name) == 0) {
            m_icons.RemoveAt(current);
            icon->Delete();
        }
    }
    AfterValuePropertyModified();
}

void CktCustomControlStripDataProperty::RemoveIconAt(POSITION position)
{
    BeforeValuePropertyModified();
    if (position != nullptr) {
        // The icon is fetched first, since the position no longer leads to it after RemoveAt.
        CktCustomControlStripIcon* icon = m_icons.GetTypedElementAt(position);
        m_icons.RemoveAt(position);
        if (icon != nullptr)
            icon->Delete();
    }
    AfterValuePropertyModified();
}

void CktCustomControlStripDataProperty::DeleteAllIcons()
{
    // Each pass unlinks the head before deleting it, and the loop ends when no icon comes back.
    // The caller must have opened the change.
    while (CktCustomControlStripIcon* icon = m_icons.RemoveTypedElementsHead())
        icon->Delete();
}

void CktCustomControlStripDataProperty::RemoveAllIcons()
{
    BeforeValuePropertyModified();
    DeleteAllIcons();
    AfterValuePropertyModified();
}

void CktCustomControlStripDataProperty::SetFrom(CktDataModelValueProperty* other)
{
    // The test for this matters: without it DeleteAllIcons would empty the source before anything
    // was copied.
    if (other == nullptr || other == this || !other->IsKindOf(&CktCustomControlStripDataProperty::classCktCustomControlStripDataProperty))
        return;
    auto* source = static_cast<CktCustomControlStripDataProperty*>(other);
    BeforeValuePropertyModified();
    DeleteAllIcons();
    for (POSITION position = source->m_icons.GetHeadPosition(); position != nullptr;) {
        // Clones are appended in the source's order, so the source keeps its own icons and the two
        // lists share none.
        if (CktCustomControlStripIcon* icon = source->m_icons.GetNextTypedElement(position))
            m_icons.AddTailTypedElement(static_cast<CktCustomControlStripIcon*>(icon->Clone()));
    }
    AfterValuePropertyModified();
}

bool CktCustomControlStripDataProperty::IsMergedInRange()
{
    return true;
}
