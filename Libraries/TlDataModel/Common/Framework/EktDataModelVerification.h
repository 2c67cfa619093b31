// The kind of consistency check that Verify hands down an object tree unchanged. No class of
// the framework tells the kinds apart; the application passes them for its clips.
#pragma once

#include <cstdint>

enum EktDataModelVerification : int32_t {
    kDataModelVerificationClipRead = 2,
    kDataModelVerificationClipWrite = 3,
    kDataModelVerificationClipWritten = 4
};
