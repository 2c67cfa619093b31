// The declaration of one attribute use of a complex type: its default text, whether it is
// required, and its type map.
#pragma once

#include "CObject.h"
#include "CString.h"
#include "CktXmlFixedSizeAllocator.h"
#include "CktXmlMassiveAllocator.h"

#include <cstddef>

class CktXmlSchemaTypeMap;

class CktXmlAttributeMarker : public CObject {
    DECLARE_RUNTIME_CLASS(CktXmlAttributeMarker)
public:
    CktXmlAttributeMarker(const CString& defaultText, bool required, const CktXmlSchemaTypeMap* typeMap);
    ~CktXmlAttributeMarker() override;

    static void* operator new(size_t size);
    static void operator delete(void* memory, size_t size);

    const CString& GetDefaultText() const { return m_defaultText; }
    bool IsRequired() const { return m_required; }
    const CktXmlSchemaTypeMap* GetTypeMap() const { return m_pTypeMap; }

private:
    CString m_defaultText;
    bool m_required;
    const CktXmlSchemaTypeMap* m_pTypeMap;
};

DECLARE_XML_FIXED_SIZE_ALLOCATOR(CktXmlAttributeMarker, CktXmlMassiveAllocator)
