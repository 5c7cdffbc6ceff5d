#include "app/validate_tool.h"

#include <ostream>

#include "app/setup.h"
#include "engine/scene/validate.h"

namespace longshot {

int RunValidate(const std::filesystem::path& dir, std::ostream& out, std::ostream& err) {
    RegisterAllTypes();
    const auto problems = ls::ValidateContent(dir);
    for (const auto& problem : problems) err << problem << "\n";
    if (!problems.empty()) {
        err << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in " << dir.string() << "\n";
        return 1;
    }
    out << "content in " << dir.string() << " is valid\n";
    return 0;
}

}  // namespace longshot
