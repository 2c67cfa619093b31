// Where a text's long stretches without a place to break a line are cut into runs of their own.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace TlTextBreaks {

// Pango breaks a line inside a stretch without a place to break it by shaping the rest of the
// stretch's run for every line, in time that grows with the square of the stretch's length. A
// stretch longer than this many bytes is cut into runs of about this length; shorter ones are
// left whole, so that their shaping is unchanged.
constexpr size_t kLongestUnbrokenRun = 256;

// The byte offsets in the UTF-8 text, in order, where its stretches without a line break
// opportunity are cut into runs of kLongestUnbrokenRun bytes or a character more, each at the
// start of a character as the user sees it.
std::vector<size_t> UnbrokenRunCuts(std::string_view utf8);

}  // namespace TlTextBreaks
