// The root object of a style document ("Style"): a style sheet kept apart from any map, with
// document settings. A style always holds a sheet.
#pragma once

#include "CktDataModelObject.h"
#include "CktDocumentGroupProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktXmlDirectElement.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktMap;

class CktStyle : public CktDataModelObject {
    DECLARE_XML_COMPLEX_CLASS(CktStyle, CktDataModelObject)
    DECLARE_XML_GLOBAL_ELEMENT(CktStyle)
    DECLARE_XML_DIRECT_NODES()
public:
    CktStyle();
    ~CktStyle() override;

    // Copies of the map's sheet and document settings; the map is unchanged.
    static CktStyle* New(CktXmlContext* context, CktMap* map);
    // A copy of the sheet, which is unchanged.
    static CktStyle* New(CktXmlContext* context, CktStyleGroupProperty* styleGroup);

    // The sheet held (present from creation); never made here.
    CktStyleGroupProperty* GetStyleGroupProperty() const { return m_styleGroup.GetTypedElement(); }
    CktDocumentGroupProperty* GetDocumentGroupProperty();
    bool HasStyleGroupProperty() const { return !m_styleGroup.IsNull(); }
    bool HasDocumentGroupProperty() const { return !m_documentGroup.IsNull(); }
    // Delete the child held before and keep the given one; nothing when given the one held.
    void SetStyleGroupProperty(CktStyleGroupProperty* styleGroup);
    void SetDocumentGroupProperty(CktDocumentGroupProperty* documentGroup);
    // The sheet held (may be null), replaced by a new empty one; the caller owns it.
    CktStyleGroupProperty* DetachStyleGroupProperty();
    // The settings (made first when absent), taken out; the caller owns them.
    CktDocumentGroupProperty* DetachDocumentGroupProperty();

    // A document root is never selected and keeps no per-view state.
    bool IsSelectable() override;
    CktDataModelProperty* GetViewGroupProperty(uint32_t viewIndex, bool create) override;
    bool HasViewGroupProperty(uint32_t viewIndex) override;
    uint32_t GetDataModelViewGroupPropertiesArraySize() override;

protected:
    CktXmlDirectElement<CktStyleGroupProperty> m_styleGroup;
    CktXmlDirectElement<CktDocumentGroupProperty> m_documentGroup;
};
