#include "platform/saves/save_report.h"

#include <utility>

#include "platform/core/printable_text.h"
#include "platform/core/trace.h"

namespace platform {

namespace {
SaveReportSink& installed() {
    static SaveReportSink sink;
    return sink;
}
}  // namespace

SaveReportSink setSaveReportSink(SaveReportSink sink) { return std::exchange(installed(), std::move(sink)); }

void reportToPlayer(const std::string& words) {
    // The words quote paths (from HOME, XDG_DATA_HOME, --save-dir) that may hold anything.
    const std::string shown = printableText(words);
    if (installed()) installed()(shown);
    else trace("notice", shown);
}

}  // namespace platform
