// Whether this build runs under the address checker. GCC tells of it by a macro, clang by a
// feature test.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define TL_UNDER_ADDRESS_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TL_UNDER_ADDRESS_CHECKER 1
#endif
#endif
#ifndef TL_UNDER_ADDRESS_CHECKER
#define TL_UNDER_ADDRESS_CHECKER 0
#endif

inline constexpr bool TlUnderAddressChecker = TL_UNDER_ADDRESS_CHECKER != 0;
