// A hyperlink to any URL: web pages, mail addresses and other schemes.
#pragma once

#include "CktHyperlink.h"

class CktURL;

class CktURLHyperlink : public CktHyperlink {
public:
    // Takes the URL.
    explicit CktURLHyperlink(CktURL* url);
    ~CktURLHyperlink() override;

    CString GetAddress() const override;
    CString GetURLString() const override { return GetAddress(); }
    bool IsWithoutFilePath() const override { return true; }
    CString GetFilePath() const override { return CString(); }
    void WriteToHyperlinkProperty(CktHyperlinkProperty* property) const override;
    int32_t GetHyperlinkKind() const override { return kURLKind; }
    void Open(CktOpenHyperlinkCommand* command) override;

    const CktURL* GetURL() const { return m_pURL; }

protected:
    // No application lookup here: the stock link picture, shared.
    CktGraphicsImage* CreateIcon() override;

private:
    CktURL* m_pURL;
};
