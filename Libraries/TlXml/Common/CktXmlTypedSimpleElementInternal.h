// The typed-simple-element operation the layer uses.
#pragma once

class CktXmlTypedSimpleElement;

class CktXmlTypedSimpleElementInternal {
public:
    virtual ~CktXmlTypedSimpleElementInternal() = default;
    virtual void Copy(CktXmlTypedSimpleElement* source) = 0;
};
