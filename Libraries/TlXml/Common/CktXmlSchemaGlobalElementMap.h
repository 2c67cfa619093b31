// The binding of a global element name (the root of a document or clip) to a type map,
// registered in a process-wide registry when it is made.
#pragma once

#include "CObject.h"
#include "CktXmlName.h"

template <typename K, typename V, class KTraits, class VTraits>
class CAtlMap;
template <typename T>
class CElementTraits;
class CString;
class CktXmlNameElementTraits;
class CktXmlSchema;
class CktXmlSchemaTypeMap;

class CktXmlSchemaGlobalElementMap : public CObject {
    DECLARE_RUNTIME_CLASS(CktXmlSchemaGlobalElementMap)
public:
    using CktGlobalElementMaps = CAtlMap<CktXmlName, const CktXmlSchemaGlobalElementMap*, CktXmlNameElementTraits,
                                         CElementTraits<const CktXmlSchemaGlobalElementMap*>>;

    CktXmlSchemaGlobalElementMap(const CktXmlName& elementName, const CktXmlSchemaTypeMap* typeMap);
    ~CktXmlSchemaGlobalElementMap() override;
    CktXmlSchemaGlobalElementMap(const CktXmlSchemaGlobalElementMap&) = delete;
    CktXmlSchemaGlobalElementMap& operator=(const CktXmlSchemaGlobalElementMap&) = delete;

    const CktXmlName& GetElementName() const { return m_elementName; }
    const CktXmlSchemaTypeMap* GetTypeMap() const { return m_pTypeMap; }

    // Enters or replaces the name.
    static void RegisterGlobalElement(const CktXmlName& elementName, const CktXmlSchemaGlobalElementMap* map);
    // Removes the first entry whose value is the map.
    static void UnregisterGlobalElement(const CktXmlSchemaGlobalElementMap* map);
    static void InitializeSchemaInternal(const CString& namespaceUri, const CktXmlSchema& schema);
    static void UninitializeSchemaInternal(const CString& namespaceUri);
    static void UninitializeSchemaInternal();

    static CktGlobalElementMaps* m_pSchemaGlobalElementMaps;

private:
    CktXmlName m_elementName;
    const CktXmlSchemaTypeMap* m_pTypeMap;
};
