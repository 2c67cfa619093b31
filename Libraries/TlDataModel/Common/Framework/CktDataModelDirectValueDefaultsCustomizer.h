// What an owning element may change in the default lookup of one of its typed values: the
// source to start from, and the default value made from the value found. A customizer is a
// member of its owner and lives as long as it (the typed value keeps only its distance from it).
#pragma once

#include "EktDefaultSource.h"

class CktXmlElement;

// What the typed value asks; an owner may answer itself, through an interface it has anyway.
template <typename T>
class CktDataModelDirectValueDefaultsCustomizerInterface {
public:
    CktDataModelDirectValueDefaultsCustomizerInterface() = default;
    virtual ~CktDataModelDirectValueDefaultsCustomizerInterface() = default;
    CktDataModelDirectValueDefaultsCustomizerInterface(const CktDataModelDirectValueDefaultsCustomizerInterface&) = delete;
    CktDataModelDirectValueDefaultsCustomizerInterface& operator=(const CktDataModelDirectValueDefaultsCustomizerInterface&) = delete;

    // The default to use, given the value found and the step that found it.
    virtual T CustomizeDefaultValue(const T& value, EktDefaultSourceUsed used) = 0;
    // The source to use instead of the typed value's own.
    virtual EktDefaultSource CustomizeDefaultSource(EktDefaultSource source) = 0;
};

template <typename T>
class CktDataModelDirectValueDefaultsCustomizer : public CktDataModelDirectValueDefaultsCustomizerInterface<T> {
public:
    explicit CktDataModelDirectValueDefaultsCustomizer(CktXmlElement* owner) : m_pOwner(owner) {}
    ~CktDataModelDirectValueDefaultsCustomizer() override = default;

    CktXmlElement* GetOwner() const { return m_pOwner; }

private:
    CktXmlElement* m_pOwner;
};
