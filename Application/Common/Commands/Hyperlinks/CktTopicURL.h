// A link to a topic as a URL: "tltopic://" and the escaped topic-link address.
#pragma once

#include "CktURL.h"

class CktTopicURL : public CktURL {
public:
    explicit CktTopicURL(const CString& text);
    ~CktTopicURL() override;

    int32_t GetURLType() const override { return kTopicURL; }

    // A valid URL text whose scheme is "tltopic" as written.
    static bool IsTopicURL(const CString& text);
};
