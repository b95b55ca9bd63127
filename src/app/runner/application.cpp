#include "app/runner/application.h"

#include <ostream>

#include "app/runner/headless_run.h"
#include "app/runner/options.h"
#include "app/runner/window_run.h"
#include "content/content.h"

namespace app {

int runApplication(int argc, const char* const* argv, std::ostream& out, std::ostream& errors) {
    const ParsedOptions parsed = parseOptions(argc, argv);
    if (!parsed.options) {
        errors << "marksman: " << parsed.error << "\n" << usage();
        return 2;
    }
    const Options& options = *parsed.options;
    switch (options.mode) {
    case RunMode::Help:
        out << usage();
        return 0;
    case RunMode::ValidateContent: {
        const int problems = content::validatePackage(options.contentDir, errors);
        if (problems == 0) {
            out << "content in " << options.contentDir << " is sound\n";
            return 0;
        }
        errors << "marksman: " << problems << " problem(s) in the content in " << options.contentDir << "\n";
        return 1;
    }
    case RunMode::Headless:
        return runHeadless(options, errors);
    case RunMode::Window:
        return runWindow(options, errors);
    }
    return 2;
}

}  // namespace app
