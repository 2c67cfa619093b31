// The find items of a document's menu: "Use Selection for Find" is enabled while the primary
// selected topic has text; the other find commands of the document are disabled, since the
// window's own find actions run them.
#pragma once

#include "CktUiCommandHandler.h"

#include <cstdint>

class CktTopic;

class CktFindCommandHandler : public CktUiCommandHandler {
    DECLARE_RUNTIME_CLASS(CktFindCommandHandler)
public:
    enum : int32_t {
        kIdFindFirst = 36042,
        kIdUseSelectionForFind = 36045,
        kIdFindLast = 36046
    };

    explicit CktFindCommandHandler(CktDocument* document);
    ~CktFindCommandHandler() override;

    void Execute() override {}
    void Update(CCmdUI* commandUi) override;

    // The primary selected topic, or null.
    CktTopic* GetPrimaryTopic() const;
};
