/*
 * Turns the command line into one run and its exit code. runApplication wraps runOptions so that
 * running out of memory ends as exit code 1. runOptions parses the arguments, answers a request
 * for help, settles the content folder and then hands over to the chosen mode. The folder is
 * settled before the switch, so the modes there need no search of their own.
 */
#include "app/runner/application.h"

#include <new>
#include <ostream>

#include "app/runner/content_location.h"
#include "app/runner/headless_run.h"
#include "app/runner/options.h"
#include "app/checks/text_fit_check.h"
#include "app/runner/window_run.h"
#include "content/content.h"

namespace app {

namespace {

int runOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& errors, const FailureBox& showBox) {
    const ParsedOptions parsed = parseOptions(argc, argv);
    if (!parsed.options) {
        errors << "marksman: " << parsed.error << "\n" << usage();
        return 2;
    }
    // A copy, because parsed is const and contentDir may still be filled in below.
    Options options = *parsed.options;
    // Answered before the content search, so help works where no package is installed.
    if (options.mode == RunMode::Help) {
        out << usage();
        return 0;
    }
    // A folder given on the command line is taken as it is; the search runs only without one.
    if (options.contentDir.empty()) {
        const ContentSearch search = findContent(contentCandidates(executablePath(argc > 0 ? argv[0] : nullptr)));
        if (!search.found) {
            if (options.mode == RunMode::Window) return failWindowStart(missingContentMessage(search), errors, showBox);
            errors << "marksman: " << missingContentMessage(search) << "\n";
            return 1;
        }
        options.contentDir = search.found->string();
    }
    switch (options.mode) {
    case RunMode::Help:
        break;
    case RunMode::ValidateContent: {
        // Both validators run and their counts are added, so one run reports the findings of both:
        // 2 and 3 give "5 problem(s)" and exit code 1.
        const int problems = content::validatePackage(options.contentDir, errors) +
                             validateTextAndStage(options.contentDir, errors);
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
        return runWindow(options, errors, showBox);
    }
    return 2;
}

}  // namespace

int runApplication(int argc, const char* const* argv, std::ostream& out, std::ostream& errors,
                   const FailureBox& showBox) {
    // Only std::bad_alloc is caught here; any other exception passes on to the caller.
    try {
        return runOptions(argc, argv, out, errors, showBox);
    } catch (const std::bad_alloc&) {
        // Nothing of the game is at fault, and nothing more can be done: said plainly, with no
        // allocation of its own.
        errors << "marksman: out of memory: the system refused the memory the game needs (see ulimit -v)\n";
        return 1;
    }
}

}  // namespace app
