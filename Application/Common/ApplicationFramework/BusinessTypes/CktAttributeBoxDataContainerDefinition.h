// What an attribute-box business type declares for its boxes (name-column and box widths, the
// short form, an optional tree of group definitions), and the display text of each value format.
// Every value getter takes the attribute (may be null) and its definition (may be null) and
// falls back from the attribute to the definition to a built-in default.
#pragma once

#include "CString.h"
#include "CTime.h"
#include "CktBusinessDataContainerDefinition.h"

#include <cstdint>
#include <memory>

// Forward declarations are enough here because this header only handles these types through
// pointers and a unique_ptr.
class CktAttribute;
class CktAttributeValue;
struct CktAttributeDefinition;
struct CktAttributeGroupDefinition;

// Two separate jobs share this class. An instance carries the layout of one business type's boxes,
// while the format, text and value getters are static and take what they need from their two
// arguments, so they can be called without a definition object and never see the widths below.
class CktAttributeBoxDataContainerDefinition : public CktBusinessDataContainerDefinition {
    DECLARE_RUNTIME_CLASS(CktAttributeBoxDataContainerDefinition)
public:
    static constexpr float kDefaultNameColumnWidth = 25.0f;
    static constexpr float kDefaultBoxWidth = 55.0f;

    CktAttributeBoxDataContainerDefinition();
    // Has to be defined where CktAttributeGroupDefinition is a complete type, since destroying
    // m_pRootGroup deletes the whole group tree.
    ~CktAttributeBoxDataContainerDefinition() override;

    // These three answers are fixed for attribute boxes. Frame, resizing and refreshing are not
    // overridden, so they still follow the flags in the base class.
    bool IsPinnable() const override { return false; }
    bool IsCollapsible() const override { return true; }
    bool IsScrollable() const override { return true; }

    float GetDefaultNameColumnWidth() const { return m_nameColumnWidth; }
    float GetDefaultBoxWidth() const { return m_boxWidth; }
    bool IsShortFormByDefault() const { return m_shortForm; }
    // Null until a root group has been set. The definition keeps ownership, so callers must not
    // delete the result or hold it beyond the definition's life.
    CktAttributeGroupDefinition* GetRootGroupDefinition() const { return m_pRootGroup.get(); }
    // Takes the tree by unique_ptr, so the caller gives up ownership with std::move.
    void SetRootGroupDefinition(std::unique_ptr<CktAttributeGroupDefinition> root);

    static int32_t GetFormat(CktAttribute* attribute, const CktAttributeDefinition* definition);
    static CString GetDisplayText(CktAttribute* attribute, const CktAttributeDefinition* definition);

    static CString GetCurrencyText(CktAttribute* attribute, const CktAttributeDefinition* definition);
    static CString GetPercentageText(CktAttribute* attribute, const CktAttributeDefinition* definition);
    static CString GetColorText(CktAttribute* attribute, const CktAttributeDefinition* definition);
    static CString GetDateText(CktAttribute* attribute, const CktAttributeDefinition* definition);
    static CString GetTimeText(CktAttribute* attribute, const CktAttributeDefinition* definition);
    static CString GetDateAndTimeText(CktAttribute* attribute, const CktAttributeDefinition* definition);
    static CString GetMaskedFieldText(CktAttribute* attribute, const CktAttributeDefinition* definition);
    static CString GetIntegerText(CktAttribute* attribute, const CktAttributeDefinition* definition);
    static CString GetMultiLineText(CktAttribute* attribute, const CktAttributeDefinition* definition);
    static CString GetBooleanText(CktAttribute* attribute, const CktAttributeDefinition* definition);
    static CString GetRealText(CktAttribute* attribute, const CktAttributeDefinition* definition);

    // The defaults in CktAttributeDefinition are std::optional, which keeps a declared 0 or empty
    // text distinct from no declared default.
    static CString GetText(CktAttribute* attribute, const CktAttributeDefinition* definition);
    static double GetNumber(CktAttribute* attribute, const CktAttributeDefinition* definition);
    static uint32_t GetColor(CktAttribute* attribute, const CktAttributeDefinition* definition);
    static CTime GetDateTime(CktAttribute* attribute, const CktAttributeDefinition* definition);
    // The integer and its bounds are signed 32-bit values, however the file stores them.
    static int32_t GetInteger(CktAttribute* attribute, const CktAttributeDefinition* definition);
    static int32_t GetMinInteger(CktAttribute* attribute, const CktAttributeDefinition* definition);
    static int32_t GetMaxInteger(CktAttribute* attribute, const CktAttributeDefinition* definition);
    static CString GetMask(CktAttribute* attribute, const CktAttributeDefinition* definition);
    static CString GetLiteral(CktAttribute* attribute, const CktAttributeDefinition* definition);
    // Signed here, while CktCellDataFormat counts places as uint32_t. A negative value handed over
    // unchecked would wrap: -1 becomes 4294967295.
    static int32_t GetDecimalPlaces(CktAttribute* attribute, const CktAttributeDefinition* definition);
    static CString GetCurrencySymbol(CktAttribute* attribute, const CktAttributeDefinition* definition);
    // The two currency representations travel as plain integers here, whereas CktCellDataFormat
    // uses enum types, so passing one across needs a cast.
    static int32_t GetPositiveCurrencyRepresentation(CktAttribute* attribute, const CktAttributeDefinition* definition);
    static int32_t GetNegativeCurrencyRepresentation(CktAttribute* attribute, const CktAttributeDefinition* definition);

private:
    float m_nameColumnWidth = kDefaultNameColumnWidth;
    float m_boxWidth = kDefaultBoxWidth;
    bool m_shortForm = true;
    // Sole owner of the root group, which in turn owns its sub-groups through their own
    // unique_ptrs.
    std::unique_ptr<CktAttributeGroupDefinition> m_pRootGroup;
};
