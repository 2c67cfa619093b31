// Typed data another side offers for reading: the desktop's clipboard or the data of a drag.
#pragma once

#include <string>
#include <vector>

class TlDataOffer {
public:
    TlDataOffer() = default;
    TlDataOffer(const TlDataOffer&) = delete;
    TlDataOffer& operator=(const TlDataOffer&) = delete;
    virtual ~TlDataOffer();

    virtual std::vector<std::string> GetTargets() = 0;
    // The target's bytes whole; false when it is not offered or no answer came.
    virtual bool Read(const std::string& target, std::vector<unsigned char>& data) = 0;
};
