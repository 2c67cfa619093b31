// What a node sees of its context while its value is written as text.
#pragma once

class CObject;
class CktXmlName;

class CktXmlNodeWritingContext {
public:
    virtual ~CktXmlNodeWritingContext() = default;
    // The text of the name, valid until the next WriteName in the process.
    virtual const char16_t* WriteName(const CktXmlName& name, bool qualified) = 0;
    virtual CObject* GetWritingContextObject() = 0;
    virtual void PushWritingFrameObject(CObject* object) = 0;
    virtual CObject* PopWritingFrameObject() = 0;
    virtual CObject* PeekWritingFrameObject() = 0;
};
