#include "platform/saves/save_report.h"

#include <utility>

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
    if (installed()) installed()(words);
    else trace("notice", words);
}

}  // namespace platform
