// Which country of the browser's country pages a team of the source is. The source gives
// today's IOC codes (NED, ESP, RSA, TCH ...); the pages give their own (HOL, SPN, SAF, CZE
// ...). This table names the country, and the builder takes the code from the pages.
#pragma once

#include <string_view>

namespace mdx {

// The pages' name of the country with this source code ("NED" gives "Netherlands"), or
// nullptr when the pages do not list it (its records keep the source's code).
const char* PageCountryName(std::string_view source_code);

}  // namespace mdx
