// "CustomControlStripData": the ordered icons of a topic's control strip, each known by its
// URI. Every change is one change of the property (one notification pair, one undo record),
// however many icons it touches.
#pragma once

#include "CString.h"
#include "CktDataModelValueProperty.h"
#include "CktXmlDirectElementList.h"

class CktCustomControlStripIcon;

class CktCustomControlStripDataProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktCustomControlStripDataProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCustomControlStripDataProperty();
    ~CktCustomControlStripDataProperty() override;

    // Positions of the icon list; null for an empty list or after the last.
    POSITION GetIconHeadPosition() const { return m_icons.GetHeadPosition(); }
    CktCustomControlStripIcon* GetHeadIcon() const;
    CktCustomControlStripIcon* GetNextIcon(POSITION& position) const;
    CktCustomControlStripIcon* GetIconAt(POSITION position) const;
    // The last icon of that name, or null.
    CktCustomControlStripIcon* GetIcon(const CString& name) const;
    // The icon of that name; a new one appended when there is none.
    CktCustomControlStripIcon* AddIcon(const CString& name);
    // Removes and deletes every icon of that name.
    void RemoveIcon(const CString& name);
    // Removes and deletes the icon at the position (nothing for a null position).
    void RemoveIconAt(POSITION position);
    void RemoveAllIcons();
    // Makes the list a copy of the other control strip's.
    void SetFrom(CktDataModelValueProperty* other) override;
    // Takes part in the ranges through which one edit applies to several objects.
    bool IsMergedInRange() override;

protected:
    CktXmlDirectElementList<CktCustomControlStripIcon> m_icons;

private:
    void DeleteAllIcons();
};
