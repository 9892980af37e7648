// Whether the test is built with a sanitizer, whose run-time reserves terabytes of address
// space and descriptors of its own: limits on either mean something only without one.
#pragma once

namespace mdx_test {

inline constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    true;
#else
    false;
#endif

}  // namespace mdx_test
