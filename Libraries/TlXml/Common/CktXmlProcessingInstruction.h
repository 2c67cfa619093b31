// A processing instruction in a child list: a target and its data.
#pragma once

#include "CString.h"
#include "CktXmlNode.h"
#include "CktXmlProcessingInstructionInternal.h"

// A child-list node that can also be handled through the small internal interface, so code holding
// only that interface can set the target.
class CktXmlProcessingInstruction : public CktXmlNode, public CktXmlProcessingInstructionInternal {
    DECLARE_CREATABLE_CLASS(CktXmlProcessingInstruction)
public:
    CktXmlProcessingInstruction();
    CktXmlProcessingInstruction(CktXmlContext* context, const CString& target);
    ~CktXmlProcessingInstruction() override;

    const CString& GetTarget() const { return m_target; }

    // Replaces whatever data was read before; the context is not used here and may be null.
    virtual void ReadData(const char16_t* text, CktXmlNodeReadingContext* context);
    // The pointer belongs to the node: copy the text before calling ReadData again.
    virtual const char16_t* WriteData(CktXmlNodeWritingContext* context);

    // CktXmlProcessingInstructionInternal
    void SetTarget(const CString& target) override;

protected:
    void OnBeforeDelete() override;
    uint32_t GetNodeTypeFlags() const override;

private:
    CString m_target;
    CString m_data;
};
