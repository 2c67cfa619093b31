// The binding entry of one direct member of a class: the type map of the member's declared
// class, the XML name it stands for, and the member's distance in bytes from the start of
// its owner, from which a member finds its owner without a back pointer. Made by the first
// object of the class that binds its members and shared by every later one.
#pragma once

#include "CktXmlName.h"

#include <cstdint>

class CktXmlSchemaTypeMap;

class CktXmlSchemaDirectNodeMap {
public:
    CktXmlSchemaDirectNodeMap() = default;
    CktXmlSchemaDirectNodeMap(const CktXmlSchemaTypeMap* memberTypeMap, const CktXmlName& name, uint32_t memberOffset)
        : m_pMemberTypeMap(memberTypeMap), m_name(name), m_memberOffset(memberOffset)
    {
    }

    const CktXmlSchemaTypeMap* GetMemberTypeMap() const { return m_pMemberTypeMap; }
    const CktXmlName& GetName() const { return m_name; }
    uint32_t GetMemberOffset() const { return m_memberOffset; }

private:
    const CktXmlSchemaTypeMap* m_pMemberTypeMap = nullptr;
    CktXmlName m_name;
    uint32_t m_memberOffset = 0;
};
