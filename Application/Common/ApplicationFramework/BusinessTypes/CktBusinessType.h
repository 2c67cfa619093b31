// A registered kind of business data: identified by its URI, shown by its icon, with the
// container kind and the container definition that tell the map view how to show it.
#pragma once

#include "CktCustomInteractiveObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class CktAttributeBoxDataContainerDefinition;
class CktBusinessDataContainerDefinition;
class CktBusinessTypeVariation;
class CktGraphicsImage;
class CktTableDataContainerDefinition;

class CktBusinessType : public CktCustomInteractiveObject {
    DECLARE_RUNTIME_CLASS(CktBusinessType)
public:
    // Bit of the option flags that hides the refresh button of the type's containers.
    static constexpr uint32_t kHideRefreshButton = 0x100;

    CktBusinessType(const CString& uri, const CString& imagePath, uint32_t serialNumber, int32_t containerKind);
    ~CktBusinessType() override;

    const CString& GetUri() const { return m_uri; }
    uint32_t GetSerialNumber() const { return m_serialNumber; }
    uint32_t GetOptionFlags() const { return m_optionFlags; }
    void SetOptionFlags(uint32_t flags) { m_optionFlags = flags; }
    int32_t GetContainerKind() const { return m_containerKind; }

    CktGraphicsImage* GetImage() const;
    // Takes the image over.
    void SetImage(CktGraphicsImage* image);
    // Records the path and drops the image; a type without a valid image then shows the
    // default business icon.
    void SetFilePath(const CString& path) override;

    CktBusinessDataContainerDefinition* GetDataContainerDefinition() const { return m_pDefinition.get(); }
    // The definition when the container kind is a table (attribute box), else null.
    CktTableDataContainerDefinition* GetTableDataContainerDefinition() const;
    CktAttributeBoxDataContainerDefinition* GetAttributeBoxDataContainerDefinition() const;

    // Exact comparison, in list order; -1 or null when none matches.
    int FindVariationIndex(const CString& uri) const;
    CktBusinessTypeVariation* FindVariation(const CString& uri) const;
    void AddVariation(std::unique_ptr<CktBusinessTypeVariation> variation);

private:
    CString m_uri;
    uint32_t m_serialNumber;
    uint32_t m_optionFlags = 0;
    int32_t m_reservedFirst = -1;
    int32_t m_reservedSecond = 1;
    std::vector<std::unique_ptr<CktBusinessTypeVariation>> m_variations;
    int32_t m_containerKind;
    std::unique_ptr<CktBusinessDataContainerDefinition> m_pDefinition;
};
