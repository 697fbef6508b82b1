#pragma once
// `tightspot --check-content`: reads every content file and builds every scene
// headless, printing one line per problem.

#include <ostream>

namespace ts {

// Returns the number of problems found (0: all content is sound).
int CheckContent(std::ostream& out);

}  // namespace ts
