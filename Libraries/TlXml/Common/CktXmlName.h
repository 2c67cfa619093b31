// An XML qualified name as two indexes into the process-wide intern tables: one of namespace
// URIs, one of local names. Index 0 is the empty string. Names are compared, hashed and
// ordered by their indexes only.
#pragma once

#include <cstdint>

class CString;

class CktXmlName {
public:
    CktXmlName() = default;
    CktXmlName(uint32_t namespaceIndex, uint32_t localIndex) : m_namespaceIndex(namespaceIndex), m_localIndex(localIndex) {}
    // Interns the namespace URI first, then the local name.
    CktXmlName(const CString& namespaceUri, const CString& localName);

    bool operator==(const CktXmlName& other) const
    {
        return m_namespaceIndex == other.m_namespaceIndex && m_localIndex == other.m_localIndex;
    }
    bool operator!=(const CktXmlName& other) const { return !(*this == other); }

    uint32_t GetNamespaceIndex() const { return m_namespaceIndex; }
    uint32_t GetLocalIndex() const { return m_localIndex; }
    bool IsEmpty() const { return m_namespaceIndex == 0 && m_localIndex == 0; }

    // The texts of the name's indexes.
    const CString& GetNamespaceUri() const;
    const CString& GetLocalName() const;

    // The intern tables.
    class CktState;
    static CktState* GetStateSingleton();
    static uint32_t GetIndexOfNamespaceUri(const CString& namespaceUri);
    static uint32_t GetIndexOfLocalName(const CString& localName);
    static const CString& GetNamespaceUriOfIndex(uint32_t index);
    static const CString& GetLocalNameOfIndex(uint32_t index);
    // Frees the tables; every index handed out before becomes meaningless.
    static void Shutdown();

    static CktState* m_state;

private:
    uint32_t m_namespaceIndex = 0;
    uint32_t m_localIndex = 0;
};
