#pragma once

#include <string>
#include <string_view>

namespace Varnel {

// The version of this build: the project's version, and the git description of the commit when
// built from a checkout ("0.1.0 (git 2df3ec2)"); the project's version alone otherwise.
std::string VersionText();
// The project's version alone ("0.1.0"), as the package and the analytics carry it.
std::string_view ProjectVersion();

}  // namespace Varnel
