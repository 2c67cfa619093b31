// What an owning element may change in the default lookup of one of its typed values: the
// source to start from, and the default value made from the value found. A customizer is a
// member of its owner and lives as long as it (the typed value keeps only its distance from it).
#pragma once

#include "EktDefaultSource.h"

class CktXmlElement;

template <typename T>
class CktDataModelDirectValueDefaultsCustomizer {
public:
    explicit CktDataModelDirectValueDefaultsCustomizer(CktXmlElement* owner) : m_pOwner(owner) {}
    virtual ~CktDataModelDirectValueDefaultsCustomizer() = default;
    CktDataModelDirectValueDefaultsCustomizer(const CktDataModelDirectValueDefaultsCustomizer&) = delete;
    CktDataModelDirectValueDefaultsCustomizer& operator=(const CktDataModelDirectValueDefaultsCustomizer&) = delete;

    // The default to use, given the value found and the step that found it.
    virtual T CustomizeDefaultValue(const T& value, EktDefaultSourceUsed used) = 0;
    // The source to use instead of the typed value's own.
    virtual EktDefaultSource CustomizeDefaultSource(EktDefaultSource source) = 0;

    CktXmlElement* GetOwner() const { return m_pOwner; }

private:
    CktXmlElement* m_pOwner;
};
