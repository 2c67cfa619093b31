// A mix-in for elements inside a value property whose changes are changes of that property:
// the element's changes are bracketed by the nearest value property at or above it.
#pragma once

class CktDataModelValuePropertyInternal;
class CktXmlElement;

class CktDataModelValuePropertyChildElement {
public:
    explicit CktDataModelValuePropertyChildElement(CktXmlElement* element) : m_pElement(element) {}
    virtual ~CktDataModelValuePropertyChildElement();
    CktDataModelValuePropertyChildElement(const CktDataModelValuePropertyChildElement&) = delete;
    CktDataModelValuePropertyChildElement& operator=(const CktDataModelValuePropertyChildElement&) = delete;

    // The nearest value property at or above the element; null when there is none.
    CktDataModelValuePropertyInternal* GetDataModelValuePropertyInternal() const;
    // Its BeforeValuePropertyModified and AfterValuePropertyModified, when there is one.
    void BeforeModified() const;
    void AfterModified() const;

private:
    CktXmlElement* m_pElement;
};
