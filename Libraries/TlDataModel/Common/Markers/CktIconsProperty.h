// "Icons": the ordered icons of a topic, in its icons group: stock icons by type and custom
// icons by signature, each at most once when added through the add operations (a list read
// from a file is taken as it is). Every change of the list is one change of the property;
// the pictures of custom icons are stored in the group, outside that change.
#pragma once

#include "CktDataModelValueProperty.h"
#include "CktIconSignature.h"
#include "CktXmlDirectElementArray.h"
#include "EktIconType.h"
#include "EktImageType.h"

#include <cstdint>

class CObject;
class CktIcon;
class CktIconsGroupProperty;

class CktIconsProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktIconsProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktIconsProperty();
    ~CktIconsProperty() override;

    // The group that holds the list; null outside one.
    CktIconsGroupProperty* GetIconsGroupProperty() const;

    uint32_t GetIconsCount() const { return m_icons.GetCount(); }
    CktIcon* GetIconAt(uint32_t index) const;
    // The picture of the icon at the index; the host's unknown custom icon when there is none.
    CObject* GetIconImageObjectAt(uint32_t index);
    // The picture of the first icon of the type or signature; null when there is none.
    CObject* GetIconImageObjectForStockIcon(EktIconType type);
    CObject* GetIconImageObjectForCustomIcon(const CktIconSignature& signature);
    // True, with the type or signature, when the icon at the index is of that kind.
    bool FindStockIconAt(uint32_t index, EktIconType& type) const;
    bool FindCustomIconAt(uint32_t index, CktIconSignature& signature) const;
    bool HasStockIcon(EktIconType type) const;
    bool HasCustomIcon(const CktIconSignature& signature) const;
    // The index of the first such icon; 0 when there is none (test with Has... first).
    uint32_t GetStockIconIndex(EktIconType type) const;
    uint32_t GetCustomIconIndex(const CktIconSignature& signature) const;

    // An icon already shown returns the index given and changes nothing. Otherwise the icon
    // is inserted at the index (appended when the index is past the end) or appended, and its
    // index is returned. A custom icon's picture goes into the group first.
    uint32_t AddStockIcon(EktIconType type, bool insert, uint32_t index);
    uint32_t AddCustomIconImageObject(const CktIconSignature& signature, EktImageType imageType, CObject* image, bool insert,
                                      uint32_t index);
    // Removing a custom icon removes its picture from the group after the list changed.
    void RemoveIconAt(uint32_t index);
    void RemoveAllIcons();
    // The other's icons, cloned; pictures are not copied.
    void SetFrom(CktDataModelValueProperty* other) override;

protected:
    CktXmlDirectElementArray<CktIcon> m_icons;

private:
    // The index of the first icon the predicate accepts; false when none does.
    template <class Predicate>
    bool FindIcon(Predicate predicate, uint32_t& index) const;
    uint32_t InsertIcon(CktIcon* icon, bool insert, uint32_t index);
    void DeleteAllIcons();
};
